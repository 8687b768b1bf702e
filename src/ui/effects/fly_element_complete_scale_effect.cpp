/*
 * Each landing raises the scale and sets a flag. A routine started by the first landing checks
 * that flag once a frame, counts out the hold and returns the scale to 1, until the last landing
 * stops it.
 */
#include "ui/effects/fly_element_complete_scale_effect.h"

namespace Vexmoor::Effects::FlyUIElements {

void FlyElementCompleteScaleEffect::Describe(engine::TypeBuilder<FlyElementCompleteScaleEffect>& b) {
    b.Field("OnFlyElementDropComplete", &FlyElementCompleteScaleEffect::OnFlyElementDropComplete);
    b.Field("_startScale", &FlyElementCompleteScaleEffect::_startScale);
    b.Field("_frameDelay", &FlyElementCompleteScaleEffect::_frameDelay);
}

void FlyElementCompleteScaleEffect::ElementFlyComplete(std::int32_t current, std::int32_t total) {
    SetScale(_startScale);
    _flyDropped = true;
    if (current == 1) StartScaleBounceRoutine();
    // With a total of 1 both conditions hold, so the routine started just above is stopped again
    // and the scale returns to 1.
    if (current == total) {
        StopRoutine(bounce);
        SetScale(base::Vec3::One());
    }
}

void FlyElementCompleteScaleEffect::StartScaleBounceRoutine() {
    StopRoutine(bounce);
    bounce = StartRoutine(ScaleBounce());
}

engine::Routine FlyElementCompleteScaleEffect::ScaleBounce() {
    bool holding = false;
    std::int32_t held = 0;
    while (true) {
        // The flag is not read during a hold, so landings in that time merge into one further
        // hold.
        if (holding) {
            OnFlyElementDropComplete.Run();
            // A delay of 10 runs the actions on the ten frames after the pop, and the tenth resets
            // the scale.
            if (++held >= _frameDelay) {
                SetScale(base::Vec3::One());
                holding = false;
            }
        } else if (_flyDropped) {
            _flyDropped = false;
            SetScale(_startScale);
            held = 0;
            // A delay of 0 or less gives no hold, so the actions do not run.
            holding = _frameDelay > 0;
            if (!holding) SetScale(base::Vec3::One());
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace Vexmoor::Effects::FlyUIElements
