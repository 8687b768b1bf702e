#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform {

/// How an outside SDK's task ended.
enum class TaskResult : std::uint8_t { Succeeded, Failed, Cancelled };

/// The remote-configuration SDK: its dependency check, fetch and activation, each answering
/// through a callback on the main thread, and the values that are active now.
class IRemoteConfigSdk {
public:
    virtual ~IRemoteConfigSdk() = default;
    /// True when the SDK can run on this device.
    virtual void CheckDependencies(std::function<void(bool available)> done) = 0;
    /// Fetches the remote values; a cache expiry of 0 always asks the server, none keeps the
    /// SDK's own expiry.
    virtual void Fetch(std::optional<double> cacheExpirySeconds, std::function<void(TaskResult)> done) = 0;
    /// Makes the fetched values the active ones.
    virtual void Activate(std::function<void(TaskResult)> done) = 0;
    /// The active value of a variable, "" when it has none; those of an earlier run until activated.
    virtual std::string GetString(const std::string& key) = 0;
};

}  // namespace platform
