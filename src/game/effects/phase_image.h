#pragma once

#include <vector>

#include "base/math.h"
#include "engine/core/object.h"
#include "engine/tween/curve.h"
#include "engine/ui/image.h"

namespace Vexmoor::Words {

/// Slowly moves its own image from one colour of a list to another, resting on each. A list of
/// fewer than two colours has nothing to move between, and the image keeps its colour.
class PhaseImage : public engine::Component {
public:
    std::vector<base::Color> colors;
    float startDelay = 0;     // seconds before the first change
    float phaseDuration = 4;  // seconds of each change
    float stayDuration = 4;   // seconds on each colour
    engine::Curve animationCurve;


    void OnFirstFrame() override;
    static void Describe(engine::TypeBuilder<PhaseImage>& b);

private:
    void PhaseToNextColor(float delay);
    /// Any colour of the list but one entry equal to the last.
    base::Color PickRandColor() const;

    engine::Ref<engine::Image> image;
    base::Color lastColor;
};

}  // namespace Vexmoor::Words
