#pragma once

#include "engine/core/object.h"

namespace Vexmoor::GDPR {

/// Keeps the objects below it inactive until the player has accepted the terms, so that nothing
/// that reports on the player, or starts an outside SDK, runs before. With no consent service
/// bound the gate is open.
class ActivateAfterConsent : public engine::Component {
public:
    void OnEnabled() override;
    static void Describe(engine::TypeBuilder<ActivateAfterConsent>& b);

private:
    void ActivateChildren();
    bool waiting = false;
};

}  // namespace Vexmoor::GDPR
