#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/core/object.h"
#include "framework/constants/constants.h"
#include "framework/saves/base_storage.h"
#include "framework/saves/save_interfaces.h"
#include "framework/saves/save_records.h"
#include "framework/services/service.h"

namespace Vexmoor::Saves {

/// The storages of one store.
struct SaveServiceStoreConfig {
    STORE Store = STORE::Unknown;
    /// Template addresses ("Saves/LocalSavedStorage"), each of an object that carries one
    /// BaseStorage component; the service makes one of each under its own object, in this order.
    /// An empty address is logged and skipped.
    std::vector<std::string> StorageTemplates;

    static void Describe(engine::TypeBuilder<SaveServiceStoreConfig>& b);
};

/// Where the save service keeps the document, per store, and how it tells the richer copy.
class SaveServiceConfig : public ServiceConfig {
public:
    /// "record/field/index" of the number that measures progress in a document.
    std::string CompareProgressKey = "Currencies/currency_values/0";
    std::vector<SaveServiceStoreConfig> Stores;

    /// The last entry for the running store, or none; worked out once.
    const SaveServiceStoreConfig* CurrentStore();

    static void Describe(engine::TypeBuilder<SaveServiceConfig>& b);

private:
    std::optional<int> _currentStore;  // index into Stores, -1 for none
};

/// Keeps every registered record in one document, written to every storage that synchronised,
/// 0.5 s of scaled time after the first request of a burst. At start the storage whose document
/// shows the most progress becomes the one read from. Whatever is unsaved is written at once when
/// the application pauses or quits.
class SaveService : public ServiceWithConfig, public ISaveService {
public:
    using ISaveService::RegisterAndLoad;
    using ISaveService::SaveKeyToJson;

    void Load() override;
    const engine::TypeInfo& ConfigType() const override { return ConfigTypeOf<SaveServiceConfig>(); }

    void RegisterAndLoad(const std::string& uniqueKey, PlainRecord saveVO) override;
    void Save(bool forceSaveNow) override;
    bool WriteNow() override;
    /// Deletes the document in every storage and drops a pending save; nothing is written again
    /// until a save is asked for.
    void DeleteSaveData() override;
    void StopSaving() override { _stopped = true; }
    std::optional<base::Json> LoadSave(const std::string& saveId) override;
    std::optional<base::Json> LoadChecked(const std::string& saveId, const EntryDamage& damage) override;
    void Register(ISaveable& saveable) override;
    std::string LoadKeyAsJson(const ISaveable& saveable, const std::string& key) override;
    std::string SaveKeyToJson(PlainRecord obj) override;

    /// Adds a plain record when its key is free, without loading it.
    void Register(const std::string& uniqueKey, PlainRecord saveVO);
    /// Overwrites a record from the stored entry of a key, without registering it.
    void Load(const std::string& uniqueKey, PlainRecord objectToOverwrite);

    /// Writes the document now, unless the data was deleted and no save asked for since, or no
    /// save was asked for yet while the stored document still holds records not registered (a
    /// pause during start-up must not write a document that lacks them).
    void Flush();

    void OnPauseChanged(bool paused) override;
    void OnQuit() override;

    /// Progress value of a document at a "record/field/index" path; 0 when it has none.
    static std::int64_t GetJsonCurrency(const base::Json* jsonNode, const std::string& currencyKey);

    const std::vector<engine::Ref<BaseStorage>>& Storages() const { return _storages; }
    BaseStorage* CurrentStorage() const { return _currentStorage.Get(); }
    bool SavePending() const { return _needBeSaved; }

    /// Diagnostic texts: every document written, and deletions.
    base::Event<const std::string&> OnDebug;

    static void Describe(engine::TypeBuilder<SaveService>& b);

private:
    void OnStorageSynchronized(BaseStorage& storage, bool success);
    BaseStorage* ChooseCurrentStorage();
    void FromJsonOverwrite(const std::string& key, PlainRecord record);
    /// The current storage's document and its backup, each read once: every record of a start
    /// reads from the same parse, and a damaged file is told of once.
    const base::Json* StoredDocument();
    const base::Json* StoredBackup();
    void ForgetStoredDocument();
    void TellDamaged(const std::string& saveId, const std::string& damage, bool fromBackup);
    /// With `now`, every storage keeps the document before it returns, and the result says whether
    /// all did; otherwise each hears of it when it is kept, off the frame's thread where it can be.
    bool InvokedSave(bool now = false);
    /// Takes in whether a storage kept the document.
    void HeardFrom(const std::string& storage, bool kept);
    void ReportRefusal(const std::string& refusal);

    SaveRecords _savedObjects;
    bool _needBeSaved = false;
    bool _saveAsked = false;   // a save was asked for since the last deletion
    bool _deleted = false;     // deleted, and no save asked for since
    bool _stopped = false;     // nothing more is written in this run
    std::set<std::string> _refusing;  // refusals told since the last write that went through
    std::uint64_t _saveRound = 0;  // tells a scheduled write whether it was dropped meanwhile
    std::vector<engine::Ref<BaseStorage>> _storages;
    engine::Ref<BaseStorage> _currentStorage;
    std::optional<std::optional<base::Json>> _document;  // read once per start, or after a deletion
    std::optional<std::optional<base::Json>> _backup;
    std::optional<std::string> _setAsideAs;  // once the document was found damaged: "" when it stayed
};

}  // namespace Vexmoor::Saves
