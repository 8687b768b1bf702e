/*
 * Keeps the save document in a cloud saved game through a chain of asynchronous calls.
 * Synchronising runs sign-in, open and read, and the read text becomes _savedJson, which Load
 * parses. A save commits through an open handle or waits in _queueSavedJson; after each answered
 * commit the game is opened again, and that open sends the waiting document. The flags
 * _isSavedProgress and _isOpening keep commits and reopenings from overlapping.
 */
#include "framework/saves/google_play_save_storage.h"

#include "base/date_time.h"
#include "base/log.h"
#include "engine/core/time.h"
#include "framework/saves/cloud_save_backends.h"

namespace Vexmoor::Saves {

void GooglePlaySaveStorage::Describe(engine::TypeBuilder<GooglePlaySaveStorage>& b) {
    b.Base<BaseStorage>();
    b.Field("_loadingTimeout", &GooglePlaySaveStorage::_loadingTimeout);
}

platform::ISavedGames* GooglePlaySaveStorage::SavedGames() { return CloudSaveBackends::Current().savedGames; }

// Ticks grow with the clock: a commit made one second later carries a value 10,000,000 higher,
// provided the clock and the UTC offset were not changed between them.
std::int64_t GooglePlaySaveStorage::PlayedTimeTicks() {
    return base::DateTime::FromUnixMilliseconds(engine::Time::UtcNowMillis())
        .ToLocal(engine::Time::UtcOffsetMinutes())
        .Ticks();
}

void GooglePlaySaveStorage::Synchronize(Completion callbackComplete) {
    BaseStorage::Synchronize(std::move(callbackComplete));
    // Started before SignIn, because a missing service completes inside that call, and completion
    // has to find the time-out running to stop it.
    StartRoutine(SynchronizeTimeout(_loadingTimeout));
    SignIn();
}

void GooglePlaySaveStorage::SignIn() {
    platform::ISavedGames* games = SavedGames();
    if (games == nullptr) {
        base::Log::Warning("GooglePlaySaveStorage: this device offers no saved games");
        SynchronizeComplete(false);
        return;
    }
    base::Log::Info("GooglePlaySaveStorage: configure the games client with saved games");
    base::Log::Info("GooglePlaySaveStorage: sign in");
    // The answer may come after this component is gone. The callback therefore holds a Ref and
    // does nothing when Get gives null; a captured this would dangle.
    const engine::Ref<GooglePlaySaveStorage> self(this);
    games->SignIn([self](Status status) {
        if (auto* storage = self.Get()) storage->OnSignIn(status);
    });
}

void GooglePlaySaveStorage::OnSignIn(Status status) {
    base::Log::Info("GooglePlaySaveStorage: sign in result = {}", platform::StatusName(status));
    if (status != Status::Success) {
        SynchronizeComplete(false);
        return;
    }
    OpenSavedGame(true);
}

void GooglePlaySaveStorage::OpenSavedGame(bool withLoading) {
    platform::ISavedGames* games = SavedGames();
    if (games == nullptr) return;
    if (!withLoading) _isOpening = true;
    const engine::Ref<GooglePlaySaveStorage> self(this);
    try {
        games->Open(SAVE_DATA_KEY, [self, withLoading](Status status, platform::ISavedGames::Handle handle) {
            if (auto* storage = self.Get()) storage->OnSavedGameOpened(status, handle, withLoading);
        });
    } catch (const std::exception& e) {
        // During synchronisation the time-out ends the attempt; during a save the next save retries.
        base::Log::Error("GooglePlaySaveStorage:{}", e.what());
        if (!withLoading) _isOpening = false;
    }
}

void GooglePlaySaveStorage::OnSavedGameOpened(Status status, platform::ISavedGames::Handle handle, bool withLoading) {
    base::Log::Info("GooglePlaySaveStorage: OnSavedGameOpened status = {}", platform::StatusName(status));
    // Cleared before the status is looked at: after a failed open the next Save must be able to
    // open again, and a flag left set would keep it waiting for good.
    if (!withLoading) _isOpening = false;
    // A failed open does not complete the synchronisation; the time-out does that. A waiting
    // document stays queued for a later open.
    if (status != Status::Success) {
        base::Log::Error("GooglePlaySaveStorage: not opened saved game");
        return;
    }
    _savedGameMetadata = handle;
    if (withLoading) {
        const engine::Ref<GooglePlaySaveStorage> self(this);
        SavedGames()->Read(handle, [self](Status readStatus, std::string bytes) {
            if (auto* storage = self.Get()) storage->OnSavedGameDataRead(readStatus, std::move(bytes));
        });
    }
    // Sends what Save queued while no handle was open. During synchronisation nothing is waiting,
    // since Save refuses documents until IsSynchronize is set.
    CommitWaitingDocument();
}

void GooglePlaySaveStorage::OnSavedGameDataRead(Status status, std::string bytes) {
    base::Log::Info("GooglePlaySaveStorage: OnSavedGameDataRead status = {}", platform::StatusName(status));
    if (status != Status::Success) {
        base::Log::Error("GooglePlaySaveStorage: not read saved game");
        return;
    }
    // Stored before completing, because the callback may call Load at once. An empty text still
    // counts as a successful synchronisation, and Load then gives none.
    _savedJson = std::move(bytes);
    SynchronizeComplete(true);
}

std::optional<base::Json> GooglePlaySaveStorage::Load() {
    if (!IsSynchronize || _savedJson.empty()) {
        base::Log::Info("GooglePlaySaveStorage: Load failed - not synchronize");
        return std::nullopt;
    }
    base::Log::Info("GooglePlaySaveStorage: Load");
    try {
        return ParseDocument(_savedJson, "GooglePlaySaveStorage");
    } catch (const std::exception&) {
        base::Log::Error("GooglePlaySaveStorage: Load error exception");
        return std::nullopt;
    }
}

bool GooglePlaySaveStorage::Save(const std::string& json) {
    if (!IsSynchronize) {
        base::Log::Info("GooglePlaySaveStorage: Save failed - not synchronize");
        return false;
    }
    // One commit at a time: whatever arrives meanwhile waits, and only the newest is kept.
    if (_isSavedProgress) {
        base::Log::Info("GooglePlaySaveStorage: Save data = {}", json);
        _queueSavedJson = json;
        return true;
    }
    platform::ISavedGames* games = SavedGames();
    if (_savedGameMetadata != 0 && games != nullptr && games->IsOpen(_savedGameMetadata)) {
        base::Log::Info("GooglePlaySaveStorage: Save data = {}", json);
        Commit(json);
        return true;
    }
    // No usable handle: the document waits for the open to finish. If one is already under way,
    // its answer will pick the document up, so no second open is started.
    _queueSavedJson = json;
    if (!_isOpening) OpenSavedGame(false);
    return true;
}

void GooglePlaySaveStorage::Commit(const std::string& json) {
    // Set before the call, so that an answer given inside Commit clears it afterwards and not the
    // other way round.
    _isSavedProgress = true;
    const engine::Ref<GooglePlaySaveStorage> self(this);
    try {
        SavedGames()->Commit(_savedGameMetadata, PlayedTimeTicks(), json, [self, json](Status status) {
            if (auto* storage = self.Get()) storage->OnCommitted(status, json);
        });
    } catch (const std::exception&) {
        base::Log::Error("GooglePlaySaveStorage: Save error exception");
        _isSavedProgress = false;
        // This cannot loop on a throwing service: the waiting document leaves the queue before it
        // is tried, so the second failure finds the queue empty.
        CommitWaitingDocument();
    }
}

void GooglePlaySaveStorage::OnCommitted(Status status, const std::string& json) {
    if (status == Status::Success) {
        // Load follows the last committed document, so a document still waiting or under way is
        // not visible through it.
        _savedJson = json;
        base::Log::Info("GooglePlaySaveStorage: save complete");
    } else {
        base::Log::Error("GooglePlaySaveStorage: write save game failed. Error = {}", platform::StatusName(status));
    }
    // The handle is dropped whether or not the commit succeeded. The reopening below fetches a new
    // one for the next save and also sends a document that arrived meanwhile.
    _savedGameMetadata = 0;
    _isSavedProgress = false;
    OpenSavedGame(false);
}

void GooglePlaySaveStorage::CommitWaitingDocument() {
    if (_isSavedProgress || !_queueSavedJson) return;
    // Taken out and reset before Save, which may put the same document back in the queue; a reset
    // afterwards would lose it.
    std::string json = std::move(*_queueSavedJson);
    _queueSavedJson.reset();
    Save(json);
}

}  // namespace Vexmoor::Saves
