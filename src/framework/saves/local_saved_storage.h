#pragma once

#include "framework/saves/base_storage.h"
#include "framework/saves/save_file.h"

namespace Vexmoor::Saves {

/// The save document in the file "save.json" of the persistent-data folder. Ready at once.
class LocalSavedStorage : public BaseStorage {
public:
    void Synchronize(Completion callbackComplete) override;
    bool Save(const std::string& json) override;
    void SaveLater(const std::string& json, std::function<void(bool kept)> kept) override;
    std::optional<base::Json> Load() override;
    std::optional<base::Json> LoadBackup() override;
    std::string SetAsideDamaged() override { return file.SetAsideDamaged(); }
    void Delete() override;

    std::string SaveFilePath() const { return file.Path(); }

    static void Describe(engine::TypeBuilder<LocalSavedStorage>& b);

private:
    SaveFile file{"save.json"};
};

}  // namespace Vexmoor::Saves
