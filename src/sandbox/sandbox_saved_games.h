#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/file_system.h"
#include "platform/saved_games.h"
#include "sandbox/late_answers.h"

namespace sandbox {

/// A stand-in for the cloud saved games that keeps each saved game as a file in a folder (the
/// persistent-data folder's "cloud/saved-games/" on the desktop), with its played time beside it.
/// Add it to the application as a system, so that late answers arrive at the loads stage.
class SandboxSavedGames : public LateAnswers, public platform::ISavedGames {
public:
    SandboxSavedGames(platform::IFileSystem& files, std::string folder);

    AnswerRule signIn, open, read, commit;

    void SignIn(std::function<void(Status)> answer) override;
    void Open(const std::string& name, std::function<void(Status, Handle)> answer) override;
    bool IsOpen(Handle handle) const override { return opened.contains(handle); }
    void Read(Handle handle, std::function<void(Status, std::string)> answer) override;
    void Commit(Handle handle, std::int64_t playedTimeTicks, std::string bytes,
                std::function<void(Status)> answer) override;

    /// The stored bytes of a saved game; none when it was never written.
    std::optional<std::string> Stored(const std::string& name) const;
    std::optional<std::int64_t> PlayedTime(const std::string& name) const;
    /// Puts a copy in place, as another device would have.
    void Store(const std::string& name, const std::string& bytes, std::int64_t playedTimeTicks = 0);
    int CommitCount() const { return commits; }

private:
    std::string PathOf(const std::string& name) const { return folder + "/" + name; }

    platform::IFileSystem& files;
    std::string folder;
    std::map<Handle, std::string> opened;  // handle to saved-game name
    Handle nextHandle = 1;
    int commits = 0;
};

}  // namespace sandbox
