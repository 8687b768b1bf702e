#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "base/text.h"
#include "engine/core/application.h"

namespace VexmoorDL {

/// A small map kept as one file of lines, key and value split by one character, in a folder below
/// the temporary-cache folder's "vdl/". A damaged line is skipped, not fatal. Each concrete pair of
/// key and value types shares one lock, as the stores may be read from the client's workers.
template <typename K, typename V>
class SimpleDataStore {
public:
    SimpleDataStore(const std::string& directory, std::string storename_, char paramSeparator_)
        : storename(std::move(storename_)), paramSeparator(paramSeparator_) {
        auto* files = engine::Application::Current().Platform().files;
        location = (files ? files->TemporaryCachePath() : std::string()) + "/vdl/" + directory + "/";
    }
    virtual ~SimpleDataStore() = default;

    void Put(const K& key, const V& value) {
        const std::lock_guard guard(LOCK());
        Load();
        data[key] = value;
        Save();
    }
    V GetOrDefault(const K& key, const V& fallback) {
        const std::lock_guard guard(LOCK());
        Load();
        const auto found = data.find(key);
        return found == data.end() ? fallback : found->second;
    }
    void Save() {
        const std::lock_guard guard(LOCK());
        auto* files = engine::Application::Current().Platform().files;
        if (files == nullptr) return;
        CreateDirectory();
        std::string text;
        for (const auto& [key, value] : data) text += createLine(key, value) + "\n";
        files->WriteFileAtomic(location + storename, text);
    }
    void Clear() {
        const std::lock_guard guard(LOCK());
        loaded = true;
        data.clear();
        Save();
    }
    void CreateDirectory() {
        auto* files = engine::Application::Current().Platform().files;
        if (files != nullptr && !files->IsDirectory(location)) files->CreateDirectories(location);
    }
    char getKeyValueSeparator() const { return paramSeparator; }

protected:
    virtual std::optional<K> parseKey(std::string_view text) const = 0;
    virtual std::optional<V> parseValue(std::string_view text) const = 0;
    virtual std::string createLine(const K& key, const V& value) const = 0;

private:
    static std::recursive_mutex& LOCK() {
        static std::recursive_mutex lock;
        return lock;
    }
    /// Read on first use, because the virtual readers are not ready while a derived store is built.
    void Load() {
        if (loaded) return;
        loaded = true;
        auto* files = engine::Application::Current().Platform().files;
        CreateDirectory();
        const auto text = files ? files->ReadFile(location + storename) : std::nullopt;
        if (!text) return;
        for (const auto& line : base::Split(*text, '\n')) {
            const auto at = line.find(paramSeparator);
            if (at == std::string::npos) continue;
            const auto key = parseKey(std::string_view(line).substr(0, at));
            const auto value = parseValue(std::string_view(line).substr(at + 1));
            if (key && value) data[*key] = *value;
        }
    }

    std::string location;
    std::string storename;
    char paramSeparator;
    std::map<K, V> data;
    bool loaded = false;
};

}  // namespace VexmoorDL
