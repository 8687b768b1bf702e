/*
 * Connects the older fly effects to the shared flight. StartFly claims the flight, caps the count
 * and calls the virtual CreateInternalTween, where each variant picks a flight shape and passes
 * its settings. The settings are read anew for each burst, so replaced parameters count from the
 * next one, and OnCreated has to attach the flight before a start.
 */
#include "ui/effects/fly_ui_element_linear_effect.h"

#include <algorithm>

namespace Game::Effects::FlyCoins {

void FlyTweenParameters::Describe(engine::TypeBuilder<FlyTweenParameters>& b) {
    b.Field("_maxElements", &FlyTweenParameters::_maxElements);
    b.Field("startTarget", &FlyTweenParameters::startTarget);
    b.Field("flyTarget", &FlyTweenParameters::flyTarget);
    b.Field("flyElementTemplate", &FlyTweenParameters::flyElementTemplate);
    b.Field("duration", &FlyTweenParameters::duration);
    b.Field("elementInsertTimeMultipler", &FlyTweenParameters::elementInsertTimeMultipler);
    b.Field("flyEasing", &FlyTweenParameters::flyEasing);
    b.Field("radius", &FlyTweenParameters::radius);
    b.Field("radiusShiftX", &FlyTweenParameters::radiusShiftX);
    b.Field("radiusShiftY", &FlyTweenParameters::radiusShiftY);
    b.Field("flyCurved", &FlyTweenParameters::flyCurved);
    b.Field("horizontalRange", &FlyTweenParameters::horizontalRange);
    b.Field("verticalRange", &FlyTweenParameters::verticalRange);
    b.Field("maxScale", &FlyTweenParameters::maxScale);
}

}  // namespace Game::Effects::FlyCoins

namespace Vexmoor::Effects::FlyUIElements {

using FlyCoins::ElementHandler;
using FlyCoins::ListenerKey;

void FlyUIElementLinearEffect::Describe(engine::TypeBuilder<FlyUIElementLinearEffect>& b) {
    b.Field("_parameters", &FlyUIElementLinearEffect::_parameters);
    // The action passes a count alone and does not force, so it is ignored while a burst runs.
    b.Action<&FlyUIElementLinearEffect::StartFlyAction>("StartFly");
    b.Action<&FlyUIElementLinearEffect::ClearPool>("ClearPool");
}

void FlyUIElementLinearEffect::OnCreated() { flight.Attach(*this, true); }

void FlyUIElementLinearEffect::OnDestroyed() { ClearPool(); }

// With `_maxElements` at 0 the cap is 50, so a count of 80 becomes 50 and a count of 3 stays 3. A
// count of 0 or less flies nothing but still plays the main sequence.
void FlyUIElementLinearEffect::StartFly(std::int32_t count, bool force) {
    if (!flight.TryBegin(force)) return;
    CreateInternalTween(std::min(count, _parameters.MaxElements()));
}

// The template is spared because later bursts copy it.
void FlyUIElementLinearEffect::ClearPool() { flight.ClearAll(_parameters.flyElementTemplate.Get()); }

void FlyUIElementLinearEffect::CreateInternalTween(std::int32_t count) {
    flight.FlyStraight(_parameters.Setup(), count, true);
}

void FlyUIElementFromCircleEffect::CreateInternalTween(std::int32_t count) {
    // The values fill CircleShape by position, so their order must follow its fields.
    flight.FlyFromCircle(_parameters.Setup(), count,
                         {_parameters.radius, _parameters.radiusShiftX, _parameters.radiusShiftY, _parameters.flyCurved,
                          _parameters.horizontalRange, _parameters.verticalRange});
}

void FlyUIElementLinearScaledEffect::CreateInternalTween(std::int32_t count) {
    // Start events are off for this variant, and a `maxScale` of 0 or less leaves a plain straight
    // flight.
    flight.FlyStraight(_parameters.Setup(), count, false, _parameters.maxScale);
}

}  // namespace Vexmoor::Effects::FlyUIElements

namespace Vexmoor::Effects::FlyCoins {

void FlyUIElementLinearCurvedEffect::CreateInternalTween(std::int32_t count) {
    // Here the ranges are a fixed offset, not limits for a random bend: 20 and 0 move the control
    // point by exactly 20 sideways.
    flight.FlyCurved(_parameters.Setup(), count, {_parameters.horizontalRange, _parameters.verticalRange});
}

}  // namespace Vexmoor::Effects::FlyCoins
