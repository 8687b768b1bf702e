#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/object.h"
#include "ui/effects/fly_elements_flight.h"

namespace Game::Effects::FlyCoins {

/// Settings of a fly effect of the older kind: one record for every variant.
struct FlyTweenParameters {
    std::int32_t _maxElements = 0;
    engine::Ref<engine::Transform> startTarget;
    engine::Ref<engine::Transform> flyTarget;
    engine::Ref<engine::Object> flyElementTemplate;
    float duration = 1;
    float elementInsertTimeMultipler = 0.5F;
    engine::Ease flyEasing = engine::Ease::Linear;
    float radius = 100;
    float radiusShiftX = 0;
    float radiusShiftY = 0;
    bool flyCurved = true;
    float horizontalRange = 20;
    float verticalRange = 0;
    float maxScale = 1.5F;

    FlyTweenParameters() = default;
    explicit FlyTweenParameters(std::int32_t maxElements) : _maxElements(maxElements) {}

    std::int32_t MaxElements() const {
        return _maxElements > 0 ? _maxElements : Vexmoor::Effects::FlyUIElements::FlyElementsFlight::MaxFlyElements;
    }
    void SetCount(std::int32_t count) { _maxElements = count; }
    Vexmoor::Effects::FlyUIElements::FlightSetup Setup() const {
        return {startTarget.Get(), flyTarget.Get(), flyElementTemplate.Get(), duration, elementInsertTimeMultipler,
                flyEasing};
    }
    static void Describe(engine::TypeBuilder<FlyTweenParameters>& b);
};

}  // namespace Game::Effects::FlyCoins

namespace Vexmoor::Effects::FlyCoins {

using Vexmoor::Effects::FlyUIElements::ElementHandler;
using Vexmoor::Effects::FlyUIElements::ListenerKey;

/// What game code holds of a fly effect of the older kind.
class IFlyUIElementEffect : public virtual Vexmoor::Effects::FlyUIElements::IFlyElementsListeners {
public:
    virtual ~IFlyUIElementEffect() = default;
    virtual void StartFly(std::int32_t count, bool force) = 0;
    virtual const Game::Effects::FlyCoins::FlyTweenParameters& FlyParameters() const = 0;
    virtual void FlyParameters(const Game::Effects::FlyCoins::FlyTweenParameters& value) = 0;
    virtual void ClearPool() = 0;
    virtual engine::Object& GameObject() = 0;
};

}  // namespace Vexmoor::Effects::FlyCoins

namespace Vexmoor::Effects::FlyUIElements {

/// The older fly effect: a straight flight itself, and the base of its curved, circle and scaled
/// variants. It always pools its elements; its flight is the one the newer effects use.
class FlyUIElementLinearEffect : public engine::Component, public FlyCoins::IFlyUIElementEffect, public FlightListeners {
public:
    /// Flies at most `MaxElements`; ignored while a burst runs unless `force` is set.
    void StartFly(std::int32_t count, bool force) override;
    const Game::Effects::FlyCoins::FlyTweenParameters& FlyParameters() const override { return _parameters; }
    void FlyParameters(const Game::Effects::FlyCoins::FlyTweenParameters& value) override { _parameters = value; }
    void ClearPool() override;
    engine::Object& GameObject() override { return GetObject(); }
    bool IsFlying() const { return flight.IsFlying(); }
    const FlyElementsFlight& Flight() const { return flight; }

    void OnCreated() override;
    void OnDestroyed() override;
    static void Describe(engine::TypeBuilder<FlyUIElementLinearEffect>& b);

protected:
    virtual void CreateInternalTween(std::int32_t count);

    Game::Effects::FlyCoins::FlyTweenParameters _parameters;

private:
    void StartFlyAction(std::int32_t count) { StartFly(count, false); }
};

/// Scatters the elements on a circle around the start, then flies them to the target.
class FlyUIElementFromCircleEffect : public FlyUIElementLinearEffect {
public:
    static void Describe(engine::TypeBuilder<FlyUIElementFromCircleEffect>& b) { b.Base<FlyUIElementLinearEffect>(); }

protected:
    void CreateInternalTween(std::int32_t count) override;
};

/// Flies straight, each element growing to `maxScale` half way and shrinking back as it lands.
class FlyUIElementLinearScaledEffect : public FlyUIElementLinearEffect {
public:
    static void Describe(engine::TypeBuilder<FlyUIElementLinearScaledEffect>& b) { b.Base<FlyUIElementLinearEffect>(); }

protected:
    void CreateInternalTween(std::int32_t count) override;
};

}  // namespace Vexmoor::Effects::FlyUIElements

namespace Vexmoor::Effects::FlyCoins {

/// Flies every element along one curve bent by the settings' two ranges.
class FlyUIElementLinearCurvedEffect : public FlyUIElements::FlyUIElementLinearEffect {
public:
    static void Describe(engine::TypeBuilder<FlyUIElementLinearCurvedEffect>& b) {
        b.Base<FlyUIElements::FlyUIElementLinearEffect>();
    }

protected:
    void CreateInternalTween(std::int32_t count) override;
};

}  // namespace Vexmoor::Effects::FlyCoins
