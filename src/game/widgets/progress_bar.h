#pragma once

#include "engine/core/object.h"

namespace Vexmoor::Words {

/// A bar whose width follows a fraction, from `minSize` at 0 to the fill area's width at 1.
class ProgressBar : public engine::Component {
public:
    engine::Ref<engine::RectTransform> barFillArea;
    engine::Ref<engine::RectTransform> bar;
    float minSize = 60;  // canvas units

    /// Applied at the end of this frame, once layout has sized the fill area.
    void SetProgress(float fraction);
    static void Describe(engine::TypeBuilder<ProgressBar>& b);

private:
    engine::Routine ApplyAtEndOfFrame(float fraction);
};

/// A circular indicator of two half discs: the first turns from 180° to 0° over the first half of
/// the progress, the second over the second half.
class ProgressRing : public engine::Component {
public:
    engine::Ref<engine::RectTransform> firstHalf;
    engine::Ref<engine::RectTransform> secondHalf;

    void SetProgress(float fraction);
    void OnCreated() override { SetProgress(0); }
    static void Describe(engine::TypeBuilder<ProgressRing>& b);
};

}  // namespace Vexmoor::Words
