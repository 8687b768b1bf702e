#pragma once

#include <cstdint>

#include "engine/core/object.h"
#include "ui/effects/fly_elements_flight.h"

namespace Vexmoor::Effects::FlyUIElements {

/// Makes the object that fly effects land on pop as each element arrives: it jumps to a larger
/// scale and holds it for some frames, then settles at 1 once the last element is in.
class FlyElementCompleteScaleEffect : public engine::Component, public Messages::IElementsFlyCompleteMessage {
public:
    /// Raised on every frame of a hold.
    engine::ActionList OnFlyElementDropComplete;

    void ElementFlyComplete(std::int32_t current, std::int32_t total) override;
    static void Describe(engine::TypeBuilder<FlyElementCompleteScaleEffect>& b);

private:
    void StartScaleBounceRoutine();
    engine::Routine ScaleBounce();
    void SetScale(base::Vec3 scale) { GetTransform().SetLocalScale(scale); }

    base::Vec3 _startScale{1.4F, 1.4F, 1.4F};
    std::int32_t _frameDelay = 10;
    bool _flyDropped = false;
    engine::RoutineHandle bounce;
};

}  // namespace Vexmoor::Effects::FlyUIElements
