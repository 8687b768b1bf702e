#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk_event.h"

namespace platform {

/// The social network's SDK: its start, the player's login with read permissions, the
/// advertiser-id switch and its app events. Every callback comes on the main thread. The start and
/// the app-event calls may throw.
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
    /// `onInitComplete` comes once the SDK is ready; `onHideApp` is told when the SDK covers the
    /// game with a screen of its own.
    virtual void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideApp) = 0;

    /// True while a login of an earlier run or this one is still valid.
    virtual bool IsLoggedIn() = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const LoginResult&)> done) = 0;
    virtual void RefreshCurrentAccessToken() = 0;
    virtual void LogOut() = 0;
    virtual void SetAdvertiserIDCollectionEnabled(bool enabled) = 0;

    /// True when the SDK logs the launch and purchases by itself.
    virtual bool AutoLogAppEventsEnabled() = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const SdkParameters& parameters) = 0;
    virtual void ActivateApp() = 0;
};

}  // namespace platform
