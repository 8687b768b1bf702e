/*
 * Keeps the save document as one string in the device's key-value store. Synchronize fetches the
 * store pointer, installs a change listener and completes within the same call, with success
 * exactly when a store exists. Load and Save then work directly on the store and refuse while
 * IsSynchronize is false or the pointer is null.
 */
#include "framework/saves/ios_save_storage.h"

#include "framework/saves/cloud_save_backends.h"

namespace Vexmoor::Saves {

void IOSSaveStorage::Describe(engine::TypeBuilder<IOSSaveStorage>& b) {
    b.Base<BaseStorage>();
    b.Field("_loadingTimeout", &IOSSaveStorage::_loadingTimeout);
}

void IOSSaveStorage::Synchronize(Completion callbackComplete) {
    DebugText("IOSSaveStorage: Start synchronize", false);
    BaseStorage::Synchronize(std::move(callbackComplete));
    // Ends a time-out left from an earlier call, so that two never run side by side.
    StopAllRoutines();
    StartRoutine(SynchronizeTimeout(_loadingTimeout));
    _store = CloudSaveBackends::Current().keyValueStore;
    if (_store != nullptr) {
        const engine::Ref<IOSSaveStorage> self(this);
        // The store can outlive this component, so the listener holds a Ref and ignores changes
        // once Get gives null.
        _store->SetExternalChangeListener(
            [self](platform::IKeyValueStore::ChangeReason, const std::vector<std::string>& keys) {
                if (auto* storage = self.Get()) storage->OnExternalChange(keys);
            });
    }
    // Completion also stops the time-out started above, and the callback runs before Synchronize
    // returns.
    SynchronizeComplete(_store != nullptr);
}

void IOSSaveStorage::OnExternalChange(const std::vector<std::string>& keys) {
    if (_store == nullptr) return;
    for (const auto& key : keys) DebugText("IOSSaveStorage: change key [" + key + "] = " + _store->GetString(key), false);
}

std::optional<base::Json> IOSSaveStorage::Load() {
    if (!IsSynchronize || _store == nullptr) {
        DebugText("IOSSaveStorage: Load failed - not synchronize", false);
        return std::nullopt;
    }
    DebugText("IOSSaveStorage: Load", false);
    std::string text;
    try {
        text = _store->GetString(SAVE_DATA_KEY);
    } catch (const std::exception&) {
        DebugText("IOSSaveStorage: Load error exception", true);
        return std::nullopt;
    }
    // An empty string is taken as no save, so it is not reported as a parse error.
    if (text.empty()) {
        DebugText("IOSSaveStorage: not find string for key SAVE_DATA_KEY", false);
        return std::nullopt;
    }
    DebugText("IOSSaveStorage: load = " + text, false);
    return ParseDocument(text, "IOSSaveStorage");
}

bool IOSSaveStorage::Save(const std::string& json) {
    if (!IsSynchronize || _store == nullptr) {
        DebugText("IOSSaveStorage: Save failed - not synchronize", false);
        return false;
    }
    DebugText("IOSSaveStorage: Save data = " + json, false);
    if (!_store->SetString(SAVE_DATA_KEY, json)) {
        DebugText("IOSSaveStorage: Save error exception", true);
        return false;
    }
    // Reached when the store accepted the value; a refused one returns false before any
    // synchronisation is asked for.
    _store->Synchronize();
    return true;
}

}  // namespace Vexmoor::Saves
