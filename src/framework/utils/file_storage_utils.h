#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/json.h"
#include "engine/core/object.h"

namespace Vexmoor::Utils {

/// Files below the persistent-data folder. A path's second part that is absolute replaces the
/// first, as the platform joins paths.
class FileStorageUtils {
public:
    static void SaveFileToPersistent(const std::string& folder, const std::string& fileName, const std::string& text);
    /// With `remove` set an existing file is deleted and nothing is given.
    static std::optional<std::string> LoadFileFromPersistent(const std::string& folder, const std::string& fileName,
                                                             bool remove);
    static void DeletePersistentDirectory(const std::string& folder);
    static void DeleteFileInCache(const std::string& fileName);
    /// Every file and folder that the game writes in the persistent-data folder; a failure is
    /// logged and the next is tried. On a desktop the folder may be any folder the player names:
    /// what else is there is the player's, and the lock stays with the running game.
    static void DeleteAllPersistent();
    /// A name in the persistent-data folder that the game writes there (the lock aside).
    static bool IsGameDataName(std::string_view name);
    static void DeleteFilesInFolder(const std::string& folderPath, bool createDir);
    /// With a byte-order mark.
    static void SaveTextFile(const std::string& path, const std::string& text);
    static std::optional<std::string> LoadTextFile(const std::string& path);
    static std::string Combine(const std::string& first, const std::string& second);

    /// A described record as bytes (its field-by-field JSON); none for none. Types without a
    /// description have no fields to write, so they are not accepted.
    template <engine::Described T>
    static std::optional<std::string> ObjectToByteArray(const T* record) {
        if (record == nullptr) return std::nullopt;
        return engine::ToJson(*record).Dump();
    }
    /// The record written by ObjectToByteArray; none when the bytes don't read as one.
    template <engine::Described T>
    static std::optional<T> ByteArrayToObject(const std::string& bytes) {
        const auto json = base::Json::Parse(bytes);
        T record{};
        if (!json || !engine::OverwriteFromJson(record, *json, "bytes")) return std::nullopt;
        return record;
    }
};

}  // namespace Vexmoor::Utils
