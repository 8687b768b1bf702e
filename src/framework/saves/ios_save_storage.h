#pragma once

#include <optional>
#include <string>

#include "framework/saves/base_storage.h"
#include "platform/key_value_store.h"

namespace Vexmoor::Saves {

/// The save document under the key "saveDataKey" of the player's cloud key-value store. Ready at
/// once when the device has such a store. Changes from other devices are only logged: the
/// running game keeps its state and overwrites the key at its next save.
class IOSSaveStorage : public BaseStorage {
public:
    static constexpr const char* SAVE_DATA_KEY = "saveDataKey";

    void Synchronize(Completion callbackComplete) override;
    bool Save(const std::string& json) override;
    std::optional<base::Json> Load() override;
    /// The cloud copy stays.
    void Delete() override {}

    static void Describe(engine::TypeBuilder<IOSSaveStorage>& b);

private:
    void OnExternalChange(const std::vector<std::string>& keys);

    float _loadingTimeout = 5;  // seconds of scaled time
    platform::IKeyValueStore* _store = nullptr;  // the device's, not owned
};

}  // namespace Vexmoor::Saves
