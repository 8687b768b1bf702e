#pragma once

#include <string>
#include <vector>

#include "base/math.h"
#include "engine/core/object.h"

namespace Glyphweave {

/// Shows a finger tracing the first word still missing from the level across the wheel's letters,
/// again and again, so that a new player sees the gesture before making it. The opening it is
/// given takes the wheel's size as the screen's shape has made it.
class WordGuide : public engine::Component {
public:
    engine::Ref<engine::Object> finger;
    engine::Ref<engine::RectTransform> hole;
    /// Canvas units around the wheel on every side.
    float holePadding = 24;
    /// Seconds from one letter to the next, and the rest at the end of the word.
    float secondsPerLetter = 0.55f;
    float restSeconds = 0.8f;

    /// The letters' centres on screen, in the word's order; empty when no word is missing.
    std::vector<base::Vec2> Path() const;

    void OnFrame() override;
    static void Describe(engine::TypeBuilder<WordGuide>& b);

private:
    void FitHole() const;
    double clock = 0;
};

}  // namespace Glyphweave
