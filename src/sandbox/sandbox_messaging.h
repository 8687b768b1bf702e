#pragma once

#include <functional>
#include <string>

#include "platform/messaging_sdk.h"
#include "sandbox/late_answers.h"

namespace sandbox {

/// Stands in for the push-messaging SDK: once registration is on and someone listens, it hands
/// out a token made on the device, as the rule says.
class SandboxMessaging : public platform::IMessagingSdk {
public:
    AnswerRule tokenRule;
    bool registrationOnInit = false;

    /// The answers outlive the stand-in.
    explicit SandboxMessaging(LateAnswers& answers) : answers(answers) {}
    void SetTokenRegistrationOnInitEnabled(bool enabled) override;
    void OnTokenReceived(std::function<void(const std::string&)> listener) override;
    void OnMessageReceived(std::function<void(const std::string&)> listener) override;
    /// A message as the SDK would deliver it.
    void Deliver(const std::string& from);

private:
    void HandOutToken();
    LateAnswers& answers;
    std::function<void(const std::string&)> tokenListener, messageListener;
    bool tokenGiven = false;
};

}  // namespace sandbox
