/*
 * Connects the storage interface to a SaveFile, which does the reading, writing and backup
 * handling. No service has to answer, so synchronising succeeds at once; Load then parses what the
 * file gives, which can already be the backup's text.
 */
#include "framework/saves/local_saved_storage.h"

#include "base/log.h"

namespace Vexmoor::Saves {

void LocalSavedStorage::Describe(engine::TypeBuilder<LocalSavedStorage>& b) { b.Base<BaseStorage>(); }

void LocalSavedStorage::Synchronize(Completion callbackComplete) {
    base::Log::Info("LocalSavedStorage: Synchronize");
    BaseStorage::Synchronize(std::move(callbackComplete));
    // The callback must be stored before this line, since it runs from here, before Synchronize
    // returns.
    SynchronizeComplete(true);
}

bool LocalSavedStorage::Save(const std::string& json) {
    base::Log::Info("LocalSavedStorage: Save");
    return file.Write(json);
}

void LocalSavedStorage::SaveLater(const std::string& json, std::function<void(bool kept)> kept) {
    base::Log::Info("LocalSavedStorage: Save");
    file.WriteLater(json, std::move(kept));
}

std::optional<base::Json> LocalSavedStorage::Load() {
    const auto text = file.Read();
    if (!text) {
        base::Log::Info("LocalSavedStorage: Load failed");
        return std::nullopt;
    }
    base::Log::Info("LocalSavedStorage: Load success");
    return ParseDocument(*text, "LocalSavedStorage");
}

std::optional<base::Json> LocalSavedStorage::LoadBackup() {
    const auto text = file.ReadBackup();
    // Parsed without ParseDocument's error reports, because ReadBackup gives none unless the text
    // is a JSON object.
    return text ? base::Json::Parse(*text) : std::nullopt;
}

void LocalSavedStorage::Delete() {
    base::Log::Info("LocalSavedStorage: Delete");
    file.Delete();
}

}  // namespace Vexmoor::Saves
