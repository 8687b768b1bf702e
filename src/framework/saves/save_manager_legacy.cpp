/*
 * Keeps the whole save document in one file. Registered records sit in a shared list; each save
 * composes all of them into one text and hands it to the file, while reads go through a parsed
 * copy kept from the first good read. Save, DeleteSaveData and Flush work together through a few
 * flags and a round counter, which decide whether a delayed write is still wanted when its time
 * comes.
 */
#include "framework/saves/save_manager_legacy.h"

#include "base/log.h"
#include "base/url.h"

namespace Vexmoor::Saves {

void SaveManagerLegacy::Describe(engine::TypeBuilder<SaveManagerLegacy>& b) {
    b.Base<Service>();
    b.Attribute(BindAs<ISaveService>());
}

// Only a document that parsed as an object is kept, so an absent or unreadable file is tried again
// at the next call. The pointer given out points into `loadedSave`.
const base::Json* SaveManagerLegacy::LoadedSave() {
    if (loadedSave) return &*loadedSave;
    const auto text = file.Read();
    if (!text) return nullptr;
    base::Json::ParseError error;
    auto document = base::Json::Parse(*text, &error);
    if (!document || !document->IsObject()) {
        base::Log::Error("SaveManager: {} does not read: {}", file.Path(), document ? "not an object" : error.message);
        return nullptr;
    }
    loadedSave = std::move(document);
    return &*loadedSave;
}

std::optional<base::Json> SaveManagerLegacy::LoadSave(const std::string& saveId) {
    const base::Json* document = LoadedSave();
    const base::Json* member = document ? document->Find(saveId) : nullptr;
    if (member == nullptr) return std::nullopt;
    return *member;
}

void SaveManagerLegacy::RegisterAndLoad(const std::string& uniqueKey, PlainRecord saveVO) {
    base::Log::Info("SaveManager: Register {}", uniqueKey);
    // Checked before anything is added, so a refused key leaves the list of records unchanged.
    if (savedObjects.HasPlainKey(uniqueKey)) {
        throw std::invalid_argument("SaveManager: the key " + uniqueKey + " is already registered");
    }
    savedObjects.AddPlainIfKeyFree(uniqueKey, saveVO);
    // A plain record's text stands under its key twice, as BuildRoot writes it: {"wallet":
    // {"wallet": "<escaped text>"}}. LoadSave takes the outer level, the Find below the inner one.
    const auto entry = LoadSave(uniqueKey);
    const base::Json* text = entry ? entry->Find(uniqueKey) : nullptr;
    if (text == nullptr || !text->IsString()) {
        base::Log::Info("SaveManager : key not founded : {}", uniqueKey);
        return;
    }
    OverwriteRecord(saveVO, text->AsString(), uniqueKey);
}

void SaveManagerLegacy::Register(ISaveable& saveable) {
    base::Log::Info("SaveManager: Register {}", saveable.SaveId());
    savedObjects.AddSaveable(saveable);
}

std::string SaveManagerLegacy::LoadKeyAsJson(const ISaveable& saveable, const std::string& key) {
    const auto entry = LoadSave(saveable.SaveId());
    const base::Json* text = entry ? entry->Find(key) : nullptr;
    if (text == nullptr || !text->IsString()) {
        base::Log::Info("SaveManager : key not founded : {}", key);
        return "";
    }
    return base::UrlUnescape(text->AsString());
}

std::string SaveManagerLegacy::SaveKeyToJson(PlainRecord obj) { return EscapedRecordText(obj); }

void SaveManagerLegacy::Save(bool forceSaveNow) {
    base::Log::Info("SaveManager: Save forceSaveNow={}", forceSaveNow ? "True" : "False");
    saveAsked = true;
    deleted = false;
    // A pending write composes the records only when it runs, so it carries this change too. A
    // forced call also returns here and waits for it.
    if (needBeSaved) return;
    needBeSaved = true;
    if (forceSaveNow) {
        InvokedSave();
        return;
    }
    // The delayed call must not serve a later request. Asked in round 4, then flushed (round 5),
    // then asked again: the first timer finds 4 against 5 and does nothing, and the second request
    // gets its full delay.
    const std::uint64_t round = saveRound;
    Invoke(0.5, [this, round] {
        if (needBeSaved && round == saveRound) InvokedSave();
    });
}

void SaveManagerLegacy::InvokedSave() {
    if (stopped) return;
    base::Log::Info("SaveManager InvokedSave");
    // Cleared before the write is tried, so that a failed write does not block later requests at
    // the pending check in Save.
    needBeSaved = false;
    ++saveRound;
    // Composing can throw on a value the writer refuses. The file is then not touched, and the
    // exception does not reach the timer, pause or quit that led here.
    try {
        if (!file.Write(savedObjects.BuildDocument())) base::Log::Error("SaveManager: the save was not written");
    } catch (const std::exception& e) {
        base::Log::Error("SaveManager: the save document could not be written: {}", e.what());
    }
}

void SaveManagerLegacy::DeleteSaveData() {
    base::Log::Info("SaveManager DeleteSaveData");
    needBeSaved = false;
    ++saveRound;
    saveAsked = false;
    // Holds Flush back on pause and quit, where it would write the records still in memory into a
    // new file. The next Save lifts it.
    deleted = true;
    file.Delete();
}

void SaveManagerLegacy::Flush() {
    if (!IsLoaded() || deleted) return;
    // With no save asked for, writing is allowed only if no stored member would be lost. With
    // "wallet" and "quests" stored and only "wallet" registered, a write now would drop "quests".
    if (!saveAsked) {
        const base::Json* stored = LoadedSave();
        if (stored != nullptr && !savedObjects.Covers(*stored)) {
            base::Log::Info("SaveManager: Flush waits: the stored document holds records not registered yet");
            return;
        }
    }
    base::Log::Info("SaveManager: Flush");
    InvokedSave();
}

void SaveManagerLegacy::OnPauseChanged(bool paused) {
    if (paused) Flush();
}

void SaveManagerLegacy::OnQuit() { Flush(); }

}  // namespace Vexmoor::Saves
