#pragma once

#include <string>

#include "base/json.h"
#include "platform/file_system.h"
#include "platform/key_value_store.h"

namespace sandbox {

/// A stand-in for the cloud key-value store that keeps its keys in one JSON file (the
/// persistent-data folder's "cloud/key-value.json" on the desktop).
class SandboxKeyValueStore : public platform::IKeyValueStore {
public:
    SandboxKeyValueStore(platform::IFileSystem& files, std::string path);

    /// For tests: the store refuses every text.
    bool failWrites = false;

    std::string GetString(const std::string& key) override;
    bool SetString(const std::string& key, const std::string& text) override;
    bool Synchronize() override { return !failWrites; }
    void SetExternalChangeListener(
        std::function<void(ChangeReason, const std::vector<std::string>& keys)> listener) override {
        externalChange = std::move(listener);
    }

    /// Another device changes a key: stored, then the listener hears of it.
    void ChangeFromOutside(const std::string& key, const std::string& text);

private:
    base::Json ReadAll() const;
    bool WriteAll(const base::Json& all);

    platform::IFileSystem& files;
    std::string path;
    std::function<void(ChangeReason, const std::vector<std::string>&)> externalChange;
};

}  // namespace sandbox
