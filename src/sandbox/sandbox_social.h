#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/social_sdks.h"
#include "sandbox/late_answers.h"

namespace sandbox {

/// Stands in for the social network's SDK: start and login succeed on the device, and a login
/// stays valid across runs in a file of the persistent-data folder. Nothing leaves the device.
class SandboxFacebook : public platform::IFacebookSdk {
public:
    AnswerRule initRule, loginRule;
    /// The permissions of every login asked for, in order.
    std::vector<std::vector<std::string>> loginsAsked;
    int tokenRefreshes = 0;
    bool advertiserIdCollection = true;

    /// The file system and the answers outlive the stand-in.
    SandboxFacebook(platform::IFileSystem& files, LateAnswers& answers) : files(files), answers(answers) {}

    bool IsInitialized() override { return initialized; }
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideApp) override;
    bool IsLoggedIn() override;
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const LoginResult&)> done) override;
    void RefreshCurrentAccessToken() override { ++tokenRefreshes; }
    void LogOut() override;
    void SetAdvertiserIDCollectionEnabled(bool enabled) override { advertiserIdCollection = enabled; }

private:
    std::string TokenPath() { return files.PersistentDataPath() + "/sandbox/facebook_login"; }
    platform::IFileSystem& files;
    LateAnswers& answers;
    bool initialized = false;
};

/// Stands in for the attribution SDK's consent and token calls: it keeps what it was told.
class SandboxAppsFlyer : public platform::IAppsFlyerSdk {
public:
    bool stopped = false;
    std::vector<std::string> uninstallTokens;
    void stopSDK(bool isSDKStopped) override { stopped = isSDKStopped; }
    void updateServerUninstallToken(const std::string& token) override { uninstallTokens.push_back(token); }
};

/// Stands in for the mediation SDK's consent switch.
class SandboxMax : public platform::IMaxSdk {
public:
    /// None until told.
    int hasUserConsent = -1;
    void SetHasUserConsent(bool value) override { hasUserConsent = value ? 1 : 0; }
};

/// Stands in for the push-messaging SDK: once registration is on and someone listens, it hands
/// out a token made on the device, as the rule says.
class SandboxMessaging : public platform::IMessagingSdk {
public:
    AnswerRule tokenRule;
    bool registrationOnInit = false;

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
