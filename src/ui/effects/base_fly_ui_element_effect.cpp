/*
 * Turns a request for a burst of UI elements into a call on the flight object. StartFly decides
 * whether the burst may begin, caps the count and passes it to StartFlyInternal, where each
 * variant chooses its path and adds its own settings. Settings are gathered anew at each start, so
 * edits made between bursts apply to the next one. Destruction clears in the same way as the
 * ClearAll action.
 */
#include "ui/effects/base_fly_ui_element_effect.h"

#include <algorithm>

namespace Vexmoor::Effects::FlyUIElements {

void FlyBaseTweenParams::Describe(engine::TypeBuilder<FlyBaseTweenParams>& b) {
    b.Field("usePooling", &FlyBaseTweenParams::usePooling);
    b.Field("_maxElements", &FlyBaseTweenParams::_maxElements);
    b.Field("startTarget", &FlyBaseTweenParams::startTarget);
    b.Field("endTarget", &FlyBaseTweenParams::endTarget);
    b.Field("flyElementTemplate", &FlyBaseTweenParams::flyElementTemplate);
    b.Field("duration", &FlyBaseTweenParams::duration);
    b.Field("elementInsertTimeMultipler", &FlyBaseTweenParams::elementInsertTimeMultipler);
    b.Field("flyEasing", &FlyBaseTweenParams::flyEasing);
}

void BaseFlyUIElementEffect::Describe(engine::TypeBuilder<BaseFlyUIElementEffect>& b) {
    b.Field("_defaultParams", &BaseFlyUIElementEffect::_defaultParams);
    b.Action<&BaseFlyUIElementEffect::StartFlyAction>("StartFly");
    b.Action<&BaseFlyUIElementEffect::ClearAll>("ClearAll");
}

void BaseFlyUIElementEffect::OnCreated() { flight.Attach(*this, _defaultParams.usePooling); }

void BaseFlyUIElementEffect::OnDestroyed() { ClearAll(); }

void BaseFlyUIElementEffect::StartFly(std::int32_t count, bool force) {
    // Asked first, so that a refused start leaves the pooling setting as it was for the burst in
    // progress.
    if (!flight.TryBegin(force)) return;
    // Read at each start, so that settings changed since creation count.
    flight.SetPooling(_defaultParams.usePooling);
    // With _maxElements at 5, a request for 8 flies 5 and a request for 3 flies 3. The count is
    // bounded only from above.
    StartFlyInternal(std::min(count, _defaultParams.MaxElements()), force);
}

void BaseFlyUIElementEffect::ClearAll() { flight.ClearAll(_defaultParams.flyElementTemplate.Get()); }

// The force flag goes unnamed because StartFly has already settled it through TryBegin; the same
// holds for the other variants.
void FlyLinearEffect::StartFlyInternal(std::int32_t count, bool) {
    flight.FlyStraight(_defaultParams.Setup(), count, true);
}

void FlyFromCircleEffect::Describe(engine::TypeBuilder<FlyFromCircleEffect>& b) {
    // Brings in the shared settings and actions of the base, so only the fields this variant adds
    // are listed below.
    b.Base<BaseFlyUIElementEffect>();
    b.Field("flyCurved", &FlyFromCircleEffect::flyCurved);
    b.Field("radiusShiftX", &FlyFromCircleEffect::radiusShiftX);
    b.Field("radiusShiftY", &FlyFromCircleEffect::radiusShiftY);
    b.Field("radius", &FlyFromCircleEffect::radius);
    b.Field("horizontalRange", &FlyFromCircleEffect::horizontalRange);
    b.Field("verticalRange", &FlyFromCircleEffect::verticalRange);
}

void FlyFromCircleEffect::StartFlyInternal(std::int32_t count, bool) {
    // The braced values are matched by position, and most are floats, so two swapped by mistake
    // would still compile. Keep this order in step with the parameter type.
    flight.FlyFromCircle(_defaultParams.Setup(), count,
                         {radius, radiusShiftX, radiusShiftY, flyCurved, horizontalRange, verticalRange});
}

}  // namespace Vexmoor::Effects::FlyUIElements

namespace Components::FlyUIElements::Effects {

void FlyLinearCurvedEffect::Describe(engine::TypeBuilder<FlyLinearCurvedEffect>& b) {
    b.Base<BaseFlyUIElementEffect>();
    b.Field("horizontalRange", &FlyLinearCurvedEffect::horizontalRange);
    b.Field("verticalRange", &FlyLinearCurvedEffect::verticalRange);
}

void FlyLinearCurvedEffect::StartFlyInternal(std::int32_t count, bool) {
    flight.FlyCurved(_defaultParams.Setup(), count, {horizontalRange, verticalRange});
}

}  // namespace Components::FlyUIElements::Effects
