#pragma once

#include <optional>
#include <string>

#include "framework/saves/save_file.h"
#include "framework/saves/save_interfaces.h"
#include "framework/saves/save_records.h"
#include "framework/services/service.h"

namespace Vexmoor::Saves {

/// The older save service: the same document in the single file "save.json", with no storages
/// and no synchronisation. The file is read once, on the first read, and that reading is kept.
class SaveManagerLegacy : public Service, public ISaveService {
public:
    using ISaveService::RegisterAndLoad;
    using ISaveService::SaveKeyToJson;

    /// Any repeated key is refused with std::invalid_argument, the same record included.
    void RegisterAndLoad(const std::string& uniqueKey, PlainRecord saveVO) override;
    void Save(bool forceSaveNow) override;
    /// Deletes the file and drops a pending save; nothing is written again until a save is asked for.
    void DeleteSaveData() override;
    void StopSaving() override { stopped = true; }
    std::optional<base::Json> LoadSave(const std::string& saveId) override;
    void Register(ISaveable& saveable) override;
    std::string LoadKeyAsJson(const ISaveable& saveable, const std::string& key) override;
    std::string SaveKeyToJson(PlainRecord obj) override;

    /// Writes the document now, with the same guards as SaveService::Flush.
    void Flush();
    void OnPauseChanged(bool paused) override;
    void OnQuit() override;

    static void Describe(engine::TypeBuilder<SaveManagerLegacy>& b);

private:
    const base::Json* LoadedSave();
    void InvokedSave();

    SaveRecords savedObjects;
    std::optional<base::Json> loadedSave;
    bool needBeSaved = false;
    bool saveAsked = false;
    bool deleted = false;
    bool stopped = false;  // nothing more is written in this run
    std::uint64_t saveRound = 0;
    SaveFile file{"save.json"};
};

}  // namespace Vexmoor::Saves
