#pragma once

#include <string>

namespace platform {

/// The Tervane analytics SDK as far as the game's own clients ask it for identities.
class ITervaneSdk {
public:
    virtual ~ITervaneSdk() = default;
    /// The player's id, stable for this install; empty when the SDK has none.
    virtual std::string CurrentUserId() = 0;
    /// The id of the session that begins now: each call opens a session, so the caller asks once
    /// at the start of each of its sessions.
    virtual std::string CurrentSessionId() = 0;
    /// Erases what the SDK holds of the player; a later call begins a new player.
    virtual void ForgetMe() = 0;
};

}  // namespace platform
