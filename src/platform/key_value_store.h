#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// The player's cloud key-value store: short texts by key, shared by the player's devices.
/// Every call and every notification happens on the main thread.
class IKeyValueStore {
public:
    /// Why keys changed from outside this device.
    enum class ChangeReason : int { ServerChange = 0, InitialSync = 1, QuotaViolation = 2, AccountChange = 3 };

    virtual ~IKeyValueStore() = default;

    /// The text under the key; "" when there is none.
    virtual std::string GetString(const std::string& key) = 0;
    /// False when the store refused the text.
    virtual bool SetString(const std::string& key, const std::string& text) = 0;
    /// Asks the store to exchange its changes with the cloud soon.
    virtual bool Synchronize() = 0;
    /// Called when another device changed keys. One listener; a new one replaces it.
    virtual void SetExternalChangeListener(
        std::function<void(ChangeReason, const std::vector<std::string>& keys)> listener) = 0;
};

}  // namespace platform
