/*
 * Keeps saved games as files behind a handle protocol: Open ties a new handle to a name, Read
 * looks the name up and leaves the handle open, and Commit writes the save and closes it. Each
 * request's outcome follows its own rule.
 */
#include "sandbox/sandbox_saved_games.h"

namespace sandbox {

SandboxSavedGames::SandboxSavedGames(platform::IFileSystem& files_, std::string folder_)
    : files(files_), folder(std::move(folder_)) {}

void SandboxSavedGames::SignIn(std::function<void(Status)> answer) {
    Answer(signIn, [answer] { answer(Status::Success); }, [answer] { answer(Status::NotSignedIn); });
}

void SandboxSavedGames::Open(const std::string& name, std::function<void(Status, Handle)> answer) {
    Answer(
        open,
        [this, name, answer] {
            // Handles are numbered upwards and not reused, so one that was closed cannot come to
            // mean another save.
            const Handle handle = nextHandle++;
            opened[handle] = name;
            answer(Status::Success, handle);
        },
        [answer] { answer(Status::NetworkError, 0); });
}

void SandboxSavedGames::Read(Handle handle, std::function<void(Status, std::string)> answer) {
    Answer(
        read,
        [this, handle, answer] {
            const auto found = opened.find(handle);
            if (found == opened.end()) {
                answer(Status::Failed, "");
                return;
            }
            // A save that was never written reads as Success with empty bytes; Failed means that
            // the handle is not open.
            answer(Status::Success, Stored(found->second).value_or(""));
        },
        [answer] { answer(Status::NetworkError, ""); });
}

void SandboxSavedGames::Commit(Handle handle, std::int64_t playedTimeTicks, std::string bytes,
                               std::function<void(Status)> answer) {
    Answer(
        commit,
        [this, handle, playedTimeTicks, bytes, answer] {
            const auto found = opened.find(handle);
            if (found == opened.end()) {
                answer(Status::Failed);
                return;
            }
            // Copied first, because erasing the entry destroys the string that found points to.
            const std::string name = found->second;
            opened.erase(found);
            ++commits;
            Store(name, bytes, playedTimeTicks);
            answer(Status::Success);
        },
        [this, handle, answer] {
            // A failed commit closes the handle too, so the caller must open the save again before
            // another try.
            opened.erase(handle);
            answer(Status::NetworkError);
        });
}

std::optional<std::string> SandboxSavedGames::Stored(const std::string& name) const {
    return files.ReadFile(PathOf(name));
}

// None when the name has no played time stored; otherwise it parses the decimal text that Store
// wrote.
std::optional<std::int64_t> SandboxSavedGames::PlayedTime(const std::string& name) const {
    const auto text = files.ReadFile(PathOf(name) + ".played");
    if (!text) return std::nullopt;
    return std::stoll(*text);
}

void SandboxSavedGames::Store(const std::string& name, const std::string& bytes, std::int64_t playedTimeTicks) {
    // Off the frame's thread, as the save itself: reads see the new bytes at once.
    files.WriteFileLater(PathOf(name), bytes, nullptr);
    // Kept in a file beside the save, so that the save holds exactly the bytes the game committed.
    files.WriteFileLater(PathOf(name) + ".played", std::to_string(playedTimeTicks), nullptr);
}

}  // namespace sandbox
