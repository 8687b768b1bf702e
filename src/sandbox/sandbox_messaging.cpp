/*
 * Hands the game one made-up token, once registration is enabled and a listener is set, in
 * whichever order those two calls come. Messages passed to Deliver go straight to the message
 * listener.
 */
#include "sandbox/sandbox_messaging.h"

#include "base/hash.h"

namespace sandbox {

void SandboxMessaging::SetTokenRegistrationOnInitEnabled(bool enabled) {
    registrationOnInit = enabled;
    HandOutToken();
}

void SandboxMessaging::OnTokenReceived(std::function<void(const std::string&)> listener) {
    tokenListener = std::move(listener);
    HandOutToken();
}

void SandboxMessaging::OnMessageReceived(std::function<void(const std::string&)> listener) {
    messageListener = std::move(listener);
}

void SandboxMessaging::Deliver(const std::string& from) {
    if (messageListener) messageListener(from);
}

void SandboxMessaging::HandOutToken() {
    if (!registrationOnInit || !tokenListener || tokenGiven) return;
    // Set before the answer arrives, so that enabling again or replacing the listener does not
    // request a second token.
    tokenGiven = true;
    answers.Answer(
        tokenRule,
        [this] {
            if (tokenListener) tokenListener("sandbox-" + base::NewGuid().value_or("token"));
        },
        [] {});
}

}  // namespace sandbox
