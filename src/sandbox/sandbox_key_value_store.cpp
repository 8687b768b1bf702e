#include "sandbox/sandbox_key_value_store.h"

namespace sandbox {

SandboxKeyValueStore::SandboxKeyValueStore(platform::IFileSystem& files_, std::string path_)
    : files(files_), path(std::move(path_)) {}

base::Json SandboxKeyValueStore::ReadAll() const {
    const auto text = files.ReadFile(path);
    auto all = text ? base::Json::Parse(*text) : std::nullopt;
    return all && all->IsObject() ? *all : base::Json::MakeObject();
}

bool SandboxKeyValueStore::WriteAll(const base::Json& all) {
    // Off the frame's thread, as the save itself: reads see the new keys at once.
    files.WriteFileLater(path, all.Dump(), nullptr);
    return true;
}

std::string SandboxKeyValueStore::GetString(const std::string& key) {
    const base::Json all = ReadAll();
    const base::Json* value = all.Find(key);
    return value ? value->AsString() : std::string();
}

bool SandboxKeyValueStore::SetString(const std::string& key, const std::string& text) {
    if (failWrites) return false;
    base::Json all = ReadAll();
    all.Set(key, text);
    return WriteAll(all);
}

void SandboxKeyValueStore::ChangeFromOutside(const std::string& key, const std::string& text) {
    base::Json all = ReadAll();
    all.Set(key, text);
    WriteAll(all);
    if (externalChange) externalChange(ChangeReason::ServerChange, {key});
}

}  // namespace sandbox
