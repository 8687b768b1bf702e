#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/math.h"
#include "engine/ui/graphic.h"

namespace Vexmoor::Words {

/// A graphic that draws a thick polyline with rounded caps and joints through points in its local
/// space.
class UILine : public engine::Graphic {
public:
    float thickness = 1;  // half the width; also the radius of caps and joints
    std::int32_t lineRoundness = 0;

    std::vector<base::Vec2>& LinePoints() { return linePoints; }
    /// Takes the points, leaving out repeats of the point before.
    void SetPoints(std::span<const base::Vec2> points);
    /// Call after changing LinePoints directly.
    void LinePointsUpdated() { SetVerticesDirty(); }

    static void Describe(engine::TypeBuilder<UILine>& b);

protected:
    void PopulateMesh(engine::MeshBuffer& mesh) override;

private:
    std::vector<base::Vec2> linePoints;
};

}  // namespace Vexmoor::Words
