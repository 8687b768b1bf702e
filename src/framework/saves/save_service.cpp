/*
 * Keeps the save document in the storages configured for the running store. Loading creates them,
 * waits until each has finished synchronising, and picks the one with the most progress as the
 * source of reads; writes go to every synchronised storage. Reads need that choice to be made
 * first, and they share one cached document and one cached backup until the data is deleted. An
 * entry found damaged is replaced by the backup's where that is sound. Save requests are gathered
 * into one delayed write, which a flush on pause or quit, or an immediate write, can overtake.
 */
#include "framework/saves/save_service.h"

#include <algorithm>
#include <charconv>

#include "base/log.h"
#include "base/url.h"
#include "engine/assets/assets.h"

namespace Vexmoor::Saves {

// ---- configuration ---------------------------------------------------------------------------------

void SaveServiceStoreConfig::Describe(engine::TypeBuilder<SaveServiceStoreConfig>& b) {
    b.Field("Store", &SaveServiceStoreConfig::Store);
    b.Field("StorageTemplates", &SaveServiceStoreConfig::StorageTemplates);
}

void SaveServiceConfig::Describe(engine::TypeBuilder<SaveServiceConfig>& b) {
    b.Base<ServiceConfig>();
    b.Field("CompareProgressKey", &SaveServiceConfig::CompareProgressKey);
    b.Field("Stores", &SaveServiceConfig::Stores);
}

// The index is looked up once and kept: no value means not looked up yet, -1 means no entry
// matches. The loop does not stop at a match, so the last one wins: matches at 0 and 2 give 2. The
// pointer leads into `Stores` and holds only while that list is unchanged.
const SaveServiceStoreConfig* SaveServiceConfig::CurrentStore() {
    if (!_currentStore) {
        _currentStore = -1;
        const STORE running = StoreConstants::GetCurrentStore();
        for (std::size_t i = 0; i < Stores.size(); ++i) {
            if (Stores[i].Store == running) _currentStore = static_cast<int>(i);
        }
    }
    return *_currentStore < 0 ? nullptr : &Stores[static_cast<std::size_t>(*_currentStore)];
}

// ---- loading ---------------------------------------------------------------------------------------

void SaveService::Describe(engine::TypeBuilder<SaveService>& b) {
    b.Base<ServiceWithConfig>();
    b.Attribute(BindAs<ISaveService>());
}

void SaveService::Load() {
    base::Log::Info("SaveService: Load");
    LoadServiceConfig();
    const SaveServiceStoreConfig* store = Config<SaveServiceConfig>().CurrentStore();
    // This return and the one for an empty storage list come before any synchronisation is
    // started, so ServiceLoadingComplete is not reached through them.
    if (store == nullptr) {
        base::Log::Error("SaveService: no storages are configured for the store {}",
                         ToString(StoreConstants::GetCurrentStore()));
        return;
    }
    for (const std::string& address : store->StorageTemplates) {
        if (address.empty()) {
            base::Log::Error("SaveService: a storage template is missing");
            continue;
        }
        engine::Object* made = engine::Assets::Current().Instantiate(address, &GetObject());
        BaseStorage* storage = made ? made->GetComponent<BaseStorage>() : nullptr;
        if (storage == nullptr) {
            base::Log::Error("SaveService: the storage template {} gives no storage", address);
            // The template was instantiated before it proved to hold no storage, so the useless
            // object is removed again.
            if (made != nullptr) engine::Object::Destroy(made);
            continue;
        }
        _storages.emplace_back(storage);
    }
    if (_storages.empty()) {
        base::Log::Error("SaveService: No save storages");
        return;
    }
    // A storage may report back after this service is gone; the reference then gives null and the
    // outcome is dropped.
    const engine::Ref<SaveService> self(this);
    // A copy: a storage may complete inside the call, and the list must not change under the walk.
    const std::vector<engine::Ref<BaseStorage>> storages = _storages;
    for (const auto& ref : storages) {
        if (BaseStorage* storage = ref.Get()) {
            storage->Synchronize([self](BaseStorage& done, bool success) {
                if (auto* service = self.Get()) service->OnStorageSynchronized(done, success);
            });
        }
    }
}

// Runs once for each storage that reports, and the last one to finish completes the loading. A
// failed storage is logged but holds up the others only while its `IsInit` is false.
void SaveService::OnStorageSynchronized(BaseStorage& storage, bool success) {
    if (!success) base::Log::Error("SaveService: Failed loading storage {}", storage.GetObject().Name());
    // Once loading is complete the choice stands: a later report does not change the storage that
    // records have already been read from.
    if (IsLoaded()) return;
    for (const auto& ref : _storages) {
        // A storage that has been destroyed can no longer report, so it is not waited for.
        const BaseStorage* other = ref.Get();
        if (other != nullptr && !other->IsInit) return;
    }
    _currentStorage = ChooseCurrentStorage();
    // No storage synchronised, so the first one serves the reads. Writes still skip it while
    // `IsSynchronize` is false.
    if (!_currentStorage && !_storages.empty()) _currentStorage = _storages.front();
    ServiceLoadingComplete();
}

// Goes through the synchronised storages in order and keeps the better of each pair. A later one
// must be strictly ahead to win: values of 50, 80 and 80 give the second. With a single candidate
// no document is loaded.
BaseStorage* SaveService::ChooseCurrentStorage() {
    const std::string& key = Config<SaveServiceConfig>().CompareProgressKey;
    BaseStorage* candidate = nullptr;
    for (const auto& ref : _storages) {
        BaseStorage* storage = ref.Get();
        if (storage == nullptr || !storage->IsInit || !storage->IsSynchronize) continue;
        if (candidate == nullptr) {
            candidate = storage;
            continue;
        }
        const auto candidateDocument = candidate->Load();
        const auto otherDocument = storage->Load();
        const std::int64_t currencyValue = GetJsonCurrency(candidateDocument ? &*candidateDocument : nullptr, key);
        const std::int64_t storageValue = GetJsonCurrency(otherDocument ? &*otherDocument : nullptr, key);
        base::Log::Info("SaveService.GetCurrencyStorage: currencyValue = {}", currencyValue);
        base::Log::Info("SaveService.GetCurrencyStorage: storageValue = {}", storageValue);
        if (currencyValue < storageValue) candidate = storage;
    }
    base::Log::Info("SaveService: current storage = {}", candidate ? candidate->GetObject().Name() : "");
    return candidate;
}

// The key has three parts: record, array and index. "wallet/amounts/2" on {"wallet": {"amounts":
// [5, "40", 120]}} gives 120, and index 1 gives 40 from its text. Whatever cannot be followed or
// read counts as 0, so that storage merely fails to win.
std::int64_t SaveService::GetJsonCurrency(const base::Json* jsonNode, const std::string& currencyKey) {
    if (jsonNode == nullptr) {
        base::Log::Info("SaveService: GetJsonCurrency jsonNode is null");
        return 0;
    }
    base::Log::Info("jsonNode = {}", jsonNode->Dump());
    std::vector<std::string> path;
    for (std::size_t start = 0;;) {
        const auto slash = currencyKey.find('/', start);
        // For the last part `slash` is npos, and the huge length that results is cut by substr to
        // the rest of the key. An empty key gives one empty part and fails the count below.
        path.push_back(currencyKey.substr(start, slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    if (path.size() != 3) {
        base::Log::Error("SaveService: currencyKey wrong path");
        return 0;
    }
    const base::Json* record = jsonNode->Find(path[0]);
    if (record == nullptr) {
        base::Log::Error("SaveService: currencyKey not find key {}", path[0]);
        return 0;
    }
    const base::Json* values = record->Find(path[1]);
    if (values == nullptr || !values->IsArray()) {
        base::Log::Error("SaveService: currencyKey not find key {} or not array", path[1]);
        return 0;
    }
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(path[2].data(), path[2].data() + path[2].size(), index);
    // The whole part must be digits: "2x" stops early, while an empty part or "-1" does not parse
    // as an unsigned index.
    if (error != std::errc() || end != path[2].data() + path[2].size()) {
        base::Log::Error("SaveService: GetJsonCurrency exception - the index {} is not a number", path[2]);
        return 0;
    }
    // A shorter array is no error, just a balance not stored yet.
    if (index >= values->Size()) return 0;
    const base::Json& value = values->At(index);
    // No play writes a balance below zero: such a value is damage and counts as no progress, so
    // that a copy which holds nothing yet (a new cloud account) never wins over a damaged one,
    // whose progress the backup still holds.
    if (value.IsNumber()) return std::max<std::int64_t>(value.AsInt(), 0);
    // A balance may also be stored as text. "40" gives 40; "40.5", or a number too large for 64
    // bits, counts as 0.
    std::int64_t parsed = 0;
    const std::string& text = value.AsString();
    const auto [textEnd, textError] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (textError != std::errc() || textEnd != text.data() + text.size()) {
        // A damaged balance counts as no progress; the warning that names it comes once, when its
        // record is read.
        base::Log::Info("SaveService: GetJsonCurrency exception - the value {} is not a whole number", value.Dump());
        return 0;
    }
    return std::max<std::int64_t>(parsed, 0);
}

// ---- records ---------------------------------------------------------------------------------------

void SaveService::RegisterAndLoad(const std::string& uniqueKey, PlainRecord saveVO) {
    // The same object registered again is not added twice, but it is still read again below, which
    // replaces its present values with the stored ones.
    _savedObjects.AddPlain(uniqueKey, saveVO, "SaveService");
    FromJsonOverwrite(uniqueKey, saveVO);
}

void SaveService::Register(const std::string& uniqueKey, PlainRecord saveVO) {
    // A key already taken is passed over without a word, and nothing is read here; Load does the
    // reading for records registered this way.
    _savedObjects.AddPlainIfKeyFree(uniqueKey, saveVO);
}

void SaveService::Load(const std::string& uniqueKey, PlainRecord objectToOverwrite) {
    FromJsonOverwrite(uniqueKey, objectToOverwrite);
}

void SaveService::Register(ISaveable& saveable) {
    base::Log::Info("SaveService: Register {}", saveable.SaveId());
    _savedObjects.AddSaveable(saveable);
}

void SaveService::FromJsonOverwrite(const std::string& key, PlainRecord record) {
    // Holds the verdict of the last check made. LoadChecked runs the check on the stored entry
    // and, if that is damaged, on the backup's entry when there is one. A sound backup therefore
    // sets this back to false, and without a backup entry it stays true.
    bool damaged = false;
    const auto entry = LoadChecked(key, [&](const base::Json& stored) {
        auto damage = PlainRecordDamage(record, stored, key);
        damaged = damage.has_value();
        return damage;
    });
    // Still damaged: the backup had no sound entry either, and the whole record keeps its defaults.
    if (damaged) return;
    // The entry holds the record's text under the same key again, the form BuildRoot gives it.
    const base::Json* text = entry && entry->IsObject() ? entry->Find(key) : nullptr;
    if (text == nullptr || !text->IsString()) {
        base::Log::Info("SaveService : key not founded : {}", key);
        return;
    }
    OverwriteRecord(record, text->AsString(), key);
}

// Two levels of optional: the outer tells whether the storage has been asked, the inner whether it
// had a document. A storage without one is thus asked only once. The pointer holds until
// ForgetStoredDocument, and InvokedSave does not refresh this copy.
const base::Json* SaveService::StoredDocument() {
    BaseStorage* storage = _currentStorage.Get();
    if (storage == nullptr) return nullptr;
    if (!_document) _document = storage->Load();
    return *_document ? &**_document : nullptr;
}

// Cached in the same two levels as the document, but asked for only once an entry has proved
// damaged.
const base::Json* SaveService::StoredBackup() {
    BaseStorage* storage = _currentStorage.Get();
    if (storage == nullptr) return nullptr;
    if (!_backup) _backup = storage->LoadBackup();
    return *_backup ? &**_backup : nullptr;
}

// Ends the life of every pointer that StoredDocument and StoredBackup gave out. The set-aside name
// goes too, since it belongs to the document being forgotten.
void SaveService::ForgetStoredDocument() {
    _document.reset();
    _backup.reset();
    _setAsideAs.reset();
}

std::optional<base::Json> SaveService::LoadSave(const std::string& saveId) {
    // Reached with no storage chosen, as before synchronisation has finished. The caller gets
    // none, just as for a key that is not stored.
    if (_currentStorage.Get() == nullptr) {
        base::Log::Error("SaveService: CurrentStorage is null");
        return std::nullopt;
    }
    const base::Json* document = StoredDocument();
    const base::Json* member = document ? document->Find(saveId) : nullptr;
    if (member == nullptr) return std::nullopt;
    // A copy, so that the caller's entry outlives the cached document.
    return *member;
}

std::optional<base::Json> SaveService::LoadChecked(const std::string& saveId, const EntryDamage& damage) {
    auto entry = LoadSave(saveId);
    // An absent entry is not damage: the backup is not consulted and nothing is set aside.
    if (!entry) return entry;
    const auto fault = damage(*entry);
    if (!fault) return entry;
    const base::Json* backup = StoredBackup();
    const base::Json* backupEntry = backup ? backup->Find(saveId) : nullptr;
    // `damage` gives none for a sound entry, so the backup is used only if it has the entry and
    // the same check finds no fault in it.
    const bool fromBackup = backupEntry != nullptr && !damage(*backupEntry);
    TellDamaged(saveId, *fault, fromBackup);
    if (fromBackup) return *backupEntry;
    return entry;
}

// `_setAsideAs` has three states: no value before the first attempt, an empty name after one that
// failed, and otherwise the name given. Three damaged records in one document thus bring three
// warnings but a single attempt to set it aside.
void SaveService::TellDamaged(const std::string& saveId, const std::string& damage, bool fromBackup) {
    BaseStorage* storage = _currentStorage.Get();
    // Set aside at the first damage found: what the run writes must not become its backup.
    if (!_setAsideAs) _setAsideAs = storage ? storage->SetAsideDamaged() : std::string();
    const std::string aside = _setAsideAs->empty() ? std::string("the document could not be set aside")
                                                   : "the document is kept as " + *_setAsideAs;
    base::Log::Warning("SaveService: the stored record {} does not read ({}); {}, and {}", saveId, damage, aside,
                       fromBackup ? "the record is read from the backup" : "its damaged values start from their defaults");
}

std::string SaveService::LoadKeyAsJson(const ISaveable& saveable, const std::string& key) {
    const auto entry = LoadSave(saveable.SaveId());
    // The text is looked up inside the composed record's own entry. A member that is not a text is
    // treated like a missing one.
    const base::Json* text = entry ? entry->Find(key) : nullptr;
    if (text == nullptr || !text->IsString()) {
        base::Log::Info("SaveService : key not founded : {}", key);
        return "";
    }
    return base::UrlUnescape(text->AsString());
}

std::string SaveService::SaveKeyToJson(PlainRecord obj) { return EscapedRecordText(obj); }

// ---- saving ----------------------------------------------------------------------------------------

void SaveService::Save(bool forceSaveNow) {
    base::Log::Info("SaveService: Save forceSaveNow={}", forceSaveNow ? "True" : "False");
    _saveAsked = true;
    // A new request ends the hold that DeleteSaveData put on Flush.
    _deleted = false;
    // The pending write composes the records when it runs and so includes this change. Even a
    // forced request waits for it; WriteNow is the call that does not.
    if (_needBeSaved) return;
    _needBeSaved = true;
    if (forceSaveNow) {
        InvokedSave();
        return;
    }
    // Scaled time: the write waits while the game is frozen; a flush on pause or quit covers that.
    const std::uint64_t round = _saveRound;
    // The round tells whether this timer's request is still the open one. WriteNow, a flush and
    // DeleteSaveData each move it on, so a timer from before them does nothing, even if a newer
    // request has set `_needBeSaved` again.
    Invoke(0.5, [this, round] {
        if (_needBeSaved && round == _saveRound) InvokedSave();
    });
}

// Does not look at `_needBeSaved`: InvokedSave clears it and starts a new round, so a timer still
// running finds nothing to do.
bool SaveService::WriteNow() {
    base::Log::Info("SaveService: WriteNow");
    _saveAsked = true;
    _deleted = false;
    return InvokedSave(true);
}

// With `now` each storage answers before this returns, and true means that all synchronised ones
// kept the document. Without it the documents are only handed over, true means no more than that,
// and the answers come later through HeardFrom.
bool SaveService::InvokedSave(bool now) {
    if (_stopped) return false;
    base::Log::Info("SaveService: InvokedSave");
    // Settled before anything can fail, so that a failed write leaves the next Save free to
    // schedule another.
    _needBeSaved = false;
    ++_saveRound;
    std::string json;
    try {
        // Composed once, ahead of the loop, so all storages get the same text. If a record's value
        // is refused, no storage is touched.
        json = _savedObjects.BuildDocument();
    } catch (const std::exception& e) {
        base::Log::Error("SaveService: the save document could not be written: {}", e.what());
        return false;
    }
    OnDebug.Raise("SaveService: Save data = " + json);
    bool allKept = true;
    bool anyKept = false;
    for (const auto& ref : _storages) {
        BaseStorage* storage = ref.Get();
        // A storage that has not synchronised is left out, so its own document, which took no part
        // in the choice of the current storage, is not overwritten.
        if (storage == nullptr || !storage->IsSynchronize) continue;
        // Copied, because the callback below may need the name after the storage is gone.
        const std::string name = storage->GetObject().Name();
        // One storage's failure is no reason to leave the others without the document.
        try {
            if (now) {
                const bool kept = storage->Save(json);
                HeardFrom(name, kept);
                allKept = allKept && kept;
                anyKept = anyKept || kept;
                continue;
            }
            // The callback holds a bare `this`, so it first checks the watch on the service's
            // lifetime and does nothing once that has expired.
            storage->SaveLater(json, [this, alive = GetLifetime().Watch(), name](bool kept) {
                if (!alive.expired()) HeardFrom(name, kept);
            });
            anyKept = true;
        } catch (const std::exception& e) {
            allKept = false;
            ReportRefusal(name + " failed to save: " + e.what());
        }
    }
    // Both flags are needed. One storage keeping and one refusing gives false through `allKept`;
    // no synchronised storage at all leaves `allKept` true and gives false through `anyKept`.
    return anyKept && allKept;
}

void SaveService::HeardFrom(const std::string& storage, bool kept) {
    if (!kept) {
        ReportRefusal(storage + " did not keep the save");
        return;
    }
    // Every refusal starts with the storage's name and a space, so a success clears all reasons
    // noted for that storage. The space keeps "Cloud" from clearing those of "Cloud2".
    const auto told = std::erase_if(_refusing, [&](const std::string& refusal) { return refusal.starts_with(storage + " "); });
    // Told only when this success removed the last open refusal. An ordinary save removes none and
    // stays silent, and while another storage still refuses, saving does not count as working
    // again.
    if (told > 0 && _refusing.empty()) base::Log::Info("SaveService: saving works again");
}

void SaveService::ReportRefusal(const std::string& refusal) {
    // The game plays on with a full or read-only disk, asking to save after every change: the
    // player's log hears of it once, until a save goes through again.
    if (!_refusing.insert(refusal).second) {
        // The set is keyed by the whole message, so only a repeat of the same reason from the same
        // storage ends here; a new reason is still logged as an error.
        base::Log::Info("SaveService: {}", refusal);
        return;
    }
    base::Log::Error("SaveService: {}; the game goes on, and the last whole save is kept", refusal);
}

void SaveService::DeleteSaveData() {
    base::Log::Info("SaveService: Delete");
    OnDebug.Raise("SaveService: Delete");
    // A pending write would bring the deleted data back.
    _needBeSaved = false;
    ++_saveRound;
    _saveAsked = false;
    // Keeps a flush on pause or quit from writing the records in memory back, until Save or
    // WriteNow is called.
    _deleted = true;
    // Forgotten along with the stored data, or LoadSave would go on giving entries from the
    // deleted document.
    ForgetStoredDocument();
    // Unlike a write, this also reaches storages that have not synchronised.
    for (const auto& ref : _storages) {
        if (BaseStorage* storage = ref.Get()) storage->Delete();
    }
}

void SaveService::Flush() {
    // Before loading is complete, no current storage has been chosen to compare the records with.
    if (!IsLoaded() || _deleted) return;
    // Once a save has been asked for, the document is written as it stands. Otherwise each stored
    // member needs a registered record: with "quests" stored but not registered yet, writing on an
    // early pause would drop it.
    if (!_saveAsked) {
        const base::Json* stored = StoredDocument();
        if (stored != nullptr && !_savedObjects.Covers(*stored)) {
            base::Log::Info("SaveService: Flush waits: the stored document holds records not registered yet");
            return;
        }
    }
    base::Log::Info("SaveService: Flush");
    InvokedSave();
}

void SaveService::OnPauseChanged(bool paused) {
    // Only entering the pause writes; resuming does nothing.
    if (paused) Flush();
}

void SaveService::OnQuit() { Flush(); }

}  // namespace Vexmoor::Saves
