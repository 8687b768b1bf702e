#pragma once

#include <functional>
#include <string>

namespace platform {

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
