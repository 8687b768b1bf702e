/*
 * Answers start, login and push-token requests on the device through a shared LateAnswers, each
 * under its own rule. Being logged in is just the presence of a file, while the started flag lives
 * in memory and has to be set anew by Init in each run.
 */
#include "sandbox/sandbox_social.h"

#include "base/hash.h"

namespace sandbox {

void SandboxFacebook::Init(std::function<void()> onInitComplete, std::function<void(bool)>) {
    answers.Answer(
        initRule,
        [this, done = std::move(onInitComplete)] {
            initialized = true;
            if (done) done();
        },
        [] {});
}

// A login file left by an earlier run counts only after Init has answered.
bool SandboxFacebook::IsLoggedIn() { return initialized && files.Exists(TokenPath()); }

void SandboxFacebook::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                               std::function<void(const LoginResult&)> done) {
    loginsAsked.push_back(permissions);
    // Both answers need the callback but it can be moved only once, so they share it through one
    // pointer.
    auto shared = std::make_shared<std::function<void(const LoginResult&)>>(std::move(done));
    answers.Answer(
        loginRule,
        [this, shared] {
            files.CreateDirectories(files.PersistentDataPath() + "/sandbox");
            files.WriteFileAtomic(TokenPath(), base::NewGuid().value_or("token"));
            if (*shared) (*shared)(LoginResult{});
        },
        [shared] {
            if (*shared) (*shared)(LoginResult{false, true, "the login was refused"});
        });
}

void SandboxFacebook::LogOut() { files.Remove(TokenPath()); }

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
    // Called from both setters, so whichever comes second triggers the token. The flag is set
    // before the answer arrives, so a repeated call meanwhile asks for no second one.
    if (!registrationOnInit || !tokenListener || tokenGiven) return;
    tokenGiven = true;
    answers.Answer(
        tokenRule,
        [this] {
            if (tokenListener) tokenListener("sandbox-" + base::NewGuid().value_or("token"));
        },
        [] {});
}

}  // namespace sandbox
