#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/sdk_event.h"

namespace platform {

/// The social SDK's start and its app events. Calls may throw.
class IFacebookAppEvents {
public:
    virtual ~IFacebookAppEvents() = default;
    virtual bool IsInitialized() = 0;
    /// Starts the SDK; `done` comes on the main thread once it is ready.
    virtual void Init(std::function<void()> done) = 0;
    /// True when the SDK logs the launch and purchases by itself.
    virtual bool AutoLogAppEventsEnabled() = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const SdkParameters& parameters) = 0;
    virtual void ActivateApp() = 0;
};

}  // namespace platform
