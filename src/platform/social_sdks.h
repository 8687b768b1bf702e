#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

/// The social network's SDK: its start, the player's login with read permissions, and the
/// advertiser-id switch. Every callback comes on the main thread.
class IFacebookSdk {
public:
    struct LoginResult {
        bool cancelled = false;
        /// Set when the login failed; an empty text is still an error.
        bool hasError = false;
        std::string error;
    };

    virtual ~IFacebookSdk() = default;
    virtual bool IsInitialized() = 0;
    /// `onHideApp` is told when the SDK covers the game with a screen of its own.
    virtual void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideApp) = 0;
    /// True while a login of an earlier run or this one is still valid.
    virtual bool IsLoggedIn() = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const LoginResult&)> done) = 0;
    virtual void RefreshCurrentAccessToken() = 0;
    virtual void LogOut() = 0;
    virtual void SetAdvertiserIDCollectionEnabled(bool enabled) = 0;
};

/// The attribution SDK, as far as consent and push tokens go.
class IAppsFlyerSdk {
public:
    virtual ~IAppsFlyerSdk() = default;
    /// True stops every report of this device until the SDK is started again.
    virtual void stopSDK(bool isSDKStopped) = 0;
    virtual void updateServerUninstallToken(const std::string& token) = 0;
};

/// The advert-mediation SDK's consent switch.
class IMaxSdk {
public:
    virtual ~IMaxSdk() = default;
    virtual void SetHasUserConsent(bool hasUserConsent) = 0;
};

/// The push-messaging SDK: it registers the device for push messages and hands out its token.
class IMessagingSdk {
public:
    virtual ~IMessagingSdk() = default;
    /// Whether the SDK registers the device when it starts; off until the player consents.
    virtual void SetTokenRegistrationOnInitEnabled(bool enabled) = 0;
    /// One listener each; a new one replaces the old. Called on the main thread.
    virtual void OnTokenReceived(std::function<void(const std::string& token)> listener) = 0;
    virtual void OnMessageReceived(std::function<void(const std::string& from)> listener) = 0;
};

}  // namespace platform
