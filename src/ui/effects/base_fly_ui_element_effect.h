#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/object.h"
#include "ui/effects/fly_elements_flight.h"

namespace Vexmoor::Effects::FlyUIElements {

/// Settings of one fly effect of the newer kind.
struct FlyBaseTweenParams {
    bool usePooling = true;
    std::int32_t _maxElements = 0;
    engine::Ref<engine::Transform> startTarget;
    engine::Ref<engine::Transform> endTarget;
    engine::Ref<engine::Object> flyElementTemplate;
    float duration = 1;
    float elementInsertTimeMultipler = 0.5F;
    engine::Ease flyEasing = engine::Ease::Linear;

    /// `_maxElements` when above 0, else the shared cap.
    std::int32_t MaxElements() const { return _maxElements > 0 ? _maxElements : FlyElementsFlight::MaxFlyElements; }
    void SetCount(std::int32_t count) { _maxElements = count; }
    FlightSetup Setup() const {
        return {startTarget.Get(), endTarget.Get(), flyElementTemplate.Get(), duration, elementInsertTimeMultipler,
                flyEasing};
    }
    static void Describe(engine::TypeBuilder<FlyBaseTweenParams>& b);
};

/// What game code holds of a fly effect of the newer kind.
class IFlyUIElementsEffect : public virtual IFlyElementsListeners {
public:
    virtual ~IFlyUIElementsEffect() = default;
    virtual void StartFly(std::int32_t count, bool force) = 0;
    virtual FlyBaseTweenParams& DefaultParams() = 0;
    virtual void ClearAll() = 0;
    virtual engine::Object& GameObject() = 0;
};

/// Sends a burst of UI elements from a start object to an end object on its own canvas, one after
/// another; the variants differ in the path. The end object hears each landing.
class BaseFlyUIElementEffect : public engine::Component, public IFlyUIElementsEffect, public FlightListeners {
public:
    /// Flies at most `MaxElements`; ignored while a burst runs unless `force` is set.
    void StartFly(std::int32_t count, bool force) override;
    FlyBaseTweenParams& DefaultParams() override { return _defaultParams; }
    void ClearAll() override;
    engine::Object& GameObject() override { return GetObject(); }
    bool IsFlying() const { return flight.IsFlying(); }
    const FlyElementsFlight& Flight() const { return flight; }

    void OnCreated() override;
    void OnDestroyed() override;
    static void Describe(engine::TypeBuilder<BaseFlyUIElementEffect>& b);

protected:
    virtual void StartFlyInternal(std::int32_t count, bool force) = 0;

    FlyBaseTweenParams _defaultParams;

private:
    /// For scene-wired events, which name a count.
    void StartFlyAction(std::int32_t count) { StartFly(count, false); }
};

/// Flies every element straight to the end.
class FlyLinearEffect : public BaseFlyUIElementEffect {
public:
    static void Describe(engine::TypeBuilder<FlyLinearEffect>& b) { b.Base<BaseFlyUIElementEffect>(); }

protected:
    void StartFlyInternal(std::int32_t count, bool force) override;
};

/// Scatters the elements on a circle around the start, then flies them to the end.
class FlyFromCircleEffect : public BaseFlyUIElementEffect {
public:
    bool flyCurved = false;
    float radiusShiftX = 0;
    float radiusShiftY = 0;
    float radius = 100;
    float horizontalRange = 0;
    float verticalRange = 0;

    static void Describe(engine::TypeBuilder<FlyFromCircleEffect>& b);

protected:
    void StartFlyInternal(std::int32_t count, bool force) override;
};

}  // namespace Vexmoor::Effects::FlyUIElements

namespace Components::FlyUIElements::Effects {

/// Flies every element along one curve bent by the two ranges.
class FlyLinearCurvedEffect : public Vexmoor::Effects::FlyUIElements::BaseFlyUIElementEffect {
public:
    float horizontalRange = 0;
    float verticalRange = 0;

    static void Describe(engine::TypeBuilder<FlyLinearCurvedEffect>& b);

protected:
    void StartFlyInternal(std::int32_t count, bool force) override;
};

}  // namespace Components::FlyUIElements::Effects
