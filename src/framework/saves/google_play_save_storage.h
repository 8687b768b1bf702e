#pragma once

#include <optional>
#include <string>

#include "framework/saves/base_storage.h"
#include "platform/saved_games.h"

namespace Vexmoor::Saves {

/// The save document in the player's cloud saved game "saveDataKey". Synchronising signs in and
/// reads the saved game, within a time-out; saves are committed one at a time, and only the
/// newest of those that arrive meanwhile is committed next.
class GooglePlaySaveStorage : public BaseStorage {
public:
    static constexpr const char* SAVE_DATA_KEY = "saveDataKey";

    void Synchronize(Completion callbackComplete) override;
    bool Save(const std::string& json) override;
    std::optional<base::Json> Load() override;
    /// The cloud copy stays.
    void Delete() override {}

    static void Describe(engine::TypeBuilder<GooglePlaySaveStorage>& b);

private:
    using Status = platform::ISavedGames::Status;
    static platform::ISavedGames* SavedGames();
    /// The current local date and time in 100-ns ticks since the start of year 1: the newest copy
    /// has the longest played time.
    static std::int64_t PlayedTimeTicks();

    void SignIn();
    void OnSignIn(Status status);
    void OpenSavedGame(bool withLoading);
    void OnSavedGameOpened(Status status, platform::ISavedGames::Handle handle, bool withLoading);
    void OnSavedGameDataRead(Status status, std::string bytes);
    void Commit(const std::string& json);
    void OnCommitted(Status status, const std::string& json);
    void CommitWaitingDocument();

    float _loadingTimeout = 5;  // seconds of scaled time
    platform::ISavedGames::Handle _savedGameMetadata = 0;
    std::string _savedJson;
    bool _isSavedProgress = false;  // a commit is under way
    bool _isOpening = false;        // an open without loading is under way
    std::optional<std::string> _queueSavedJson;
};

}  // namespace Vexmoor::Saves
