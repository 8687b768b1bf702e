#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

/// The player's cloud saved games, each found by name. Every request answers exactly once, through
/// its callback, on the main thread; an answer may come inside the call, later, or not at all when
/// the service is gone. A saved game that was never written reads as empty.
class ISavedGames {
public:
    enum class Status : std::uint8_t { Success, NotSignedIn, NetworkError, Conflict, Failed };
    /// An opened saved game; 0 is none. A commit closes it.
    using Handle = std::uint64_t;

    virtual ~ISavedGames() = default;

    /// Sets the client up and signs the player in, prompting them once at most.
    virtual void SignIn(std::function<void(Status)> answer) = 0;
    /// Opens, or creates, the saved game; copies in conflict resolve to the longest played time.
    virtual void Open(const std::string& name, std::function<void(Status, Handle)> answer) = 0;
    virtual bool IsOpen(Handle handle) const = 0;
    virtual void Read(Handle handle, std::function<void(Status, std::string bytes)> answer) = 0;
    /// Replaces the saved game's bytes and closes the handle. `playedTimeTicks` is the copy's
    /// played time in 100-ns ticks; the copy with the longest wins a conflict.
    virtual void Commit(Handle handle, std::int64_t playedTimeTicks, std::string bytes,
                        std::function<void(Status)> answer) = 0;
};

inline const char* StatusName(ISavedGames::Status status) {
    switch (status) {
        case ISavedGames::Status::Success: return "Success";
        case ISavedGames::Status::NotSignedIn: return "NotSignedIn";
        case ISavedGames::Status::NetworkError: return "NetworkError";
        case ISavedGames::Status::Conflict: return "Conflict";
        case ISavedGames::Status::Failed: return "Failed";
    }
    return "Unknown";
}

}  // namespace platform
