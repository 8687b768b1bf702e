#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/math.h"
#include "engine/ui/graphic.h"

namespace Glyphweave {

/// The letter wheel's selection line: a thick polyline with arc caps and joins through points in
/// its local space, optionally smoothed first by a parametric natural cubic spline.
class UILine : public engine::Graphic {
public:
    float thickness = 1;  // half the width; also the radius of caps and joins
    std::int32_t lineRoundness = 0;
    bool cubicSpline = false;
    /// How many points a smoothed line has; raised to the point count when below it.
    std::int32_t cubicSplinePoints = 0;

    std::vector<base::Vec2>& LinePoints() { return linePoints; }
    void SetPoints(std::span<const base::Vec2> points);

    static void Describe(engine::TypeBuilder<UILine>& b);

protected:
    void PopulateMesh(engine::MeshBuffer& mesh) override;

private:
    std::vector<base::Vec2> linePoints;
};

}  // namespace Glyphweave
