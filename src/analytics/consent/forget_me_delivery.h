#pragma once

#include "engine/core/object.h"

namespace Vexmoor::GDPR {

/// Delivers a forget-me that an earlier run could not. At each start, before the consent popup is
/// answered, it starts the data-lake client only to send that request (which carries nothing new
/// of the player); once it is delivered, the keys kept to send it go, and the client tracks again
/// only when the player consents again. Lives until its send ends; an undelivered request waits for
/// the next start.
class ForgetMeDelivery : public engine::Component {
public:
    /// Sends the waiting forget-me, if one waits and the game's settings name the data lake.
    static void StartIfPending();

    void OnFrame() override;

    static void Describe(engine::TypeBuilder<ForgetMeDelivery>& b);

private:
    static void RemoveKeptKeys();
    bool finished = false;
};

}  // namespace Vexmoor::GDPR
