#include "framework/utils/file_storage_utils.h"

#include <algorithm>
#include <iterator>

#include "base/log.h"
#include "engine/core/application.h"

namespace Vexmoor::Utils {
namespace {

using engine::Files;
std::string Persistent() { return Files().PersistentDataPath(); }
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// What the game, its stand-ins and its logs write at the top of the data folder. The stand-in of
// the cloud ("cloud") is the player's account elsewhere on a phone, and stays.
constexpr std::string_view kGameFiles[] = {"save.json", "save.json.bak", "prefs.json", "device_id", "tervane_user_id",
                                           "log.txt", "DevDebugLogCurrent.txt", "DevDebugLogLast.txt"};
constexpr std::string_view kGameFolders[] = {"Cache", "sandbox", "vdlsdk"};
constexpr std::string_view kSetAside[] = {"save.json.damaged", "prefs.json.damaged"};

/// The folder of temporary files when it lies at the top of the data folder, as with --data-dir.
std::string CacheFolderName() {
    const std::string root = Persistent();
    const std::string cache = Files().TemporaryCachePath();
    if (root.empty() || !cache.starts_with(root + "/")) return "";
    const std::string name = cache.substr(root.size() + 1);
    return name.find('/') == std::string::npos ? name : "";
}

}  // namespace

std::string FileStorageUtils::Combine(const std::string& first, const std::string& second) {
    if (!second.empty() && second.front() == '/') return second;
    if (first.empty()) return second;
    return first.back() == '/' ? first + second : first + "/" + second;
}

void FileStorageUtils::SaveFileToPersistent(const std::string& folder, const std::string& fileName,
                                            const std::string& text) {
    const std::string directory = Combine(Persistent(), folder);
    Files().CreateDirectories(directory);
    Files().WriteFileAtomic(Combine(directory, fileName), text);
}

std::optional<std::string> FileStorageUtils::LoadFileFromPersistent(const std::string& folder,
                                                                    const std::string& fileName, bool remove) {
    const std::string path = Combine(Combine(Persistent(), folder), fileName);
    if (!Files().Exists(path)) return std::nullopt;
    if (remove) {
        Files().Remove(path);
        return std::nullopt;
    }
    return Files().ReadFile(path);
}

void FileStorageUtils::DeletePersistentDirectory(const std::string& folder) {
    const std::string path = Combine(Persistent(), folder);
    if (Files().IsDirectory(path)) Files().Remove(path);
}

void FileStorageUtils::DeleteFileInCache(const std::string& fileName) {
    const std::string path = Combine(Persistent(), fileName);
    if (Files().Exists(path)) {
        Files().Remove(path);
    } else {
        base::Log::Warning("No file: {}", path);
    }
}

bool FileStorageUtils::IsGameDataName(std::string_view name) {
    // A write cut short leaves "<name>.tmp-<process>-<count>" beside the file it was writing.
    const auto temporary = name.rfind(".tmp-");
    if (temporary != std::string_view::npos && temporary > 0) name = name.substr(0, temporary);
    const auto is = [name](std::string_view game) { return name == game; };
    if (std::any_of(std::begin(kGameFiles), std::end(kGameFiles), is)) return true;
    if (std::any_of(std::begin(kGameFolders), std::end(kGameFolders), is)) return true;
    const std::string cache = CacheFolderName();
    if (!cache.empty() && name == cache) return true;
    return std::any_of(std::begin(kSetAside), std::end(kSetAside),
                       [name](std::string_view aside) { return name.starts_with(aside); });
}

void FileStorageUtils::DeleteAllPersistent() {
    // A write still under way would land after the files are gone, or leave its temporary file
    // to be listed and vanish before it is removed.
    Files().FinishWrites();
    const std::string root = Persistent();
    const auto names = Files().List(root);
    // Files first, then folders with what is in them.
    for (const bool folders : {false, true}) {
        for (const auto& name : names) {
            if (!IsGameDataName(name)) continue;
            const std::string path = Combine(root, name);
            if (Files().IsDirectory(path) != folders) continue;
            if (!Files().Remove(path)) base::Log::Error("Can't delete {}", path);
        }
    }
}

void FileStorageUtils::DeleteFilesInFolder(const std::string& folderPath, bool) {
    if (!Files().IsDirectory(folderPath)) {
        base::Log::Error("{} Not exist!", folderPath);
        Files().CreateDirectories(folderPath);
        return;
    }
    Files().FinishWrites();
    for (const auto& name : Files().List(folderPath)) {
        const std::string path = Combine(folderPath, name);
        if (Files().IsDirectory(path)) continue;
        if (!Files().Remove(path)) base::Log::Error("Can't delete {}", path);
    }
}

void FileStorageUtils::SaveTextFile(const std::string& path, const std::string& text) {
    Files().WriteFileAtomic(path, std::string(kByteOrderMark) + text);
}

std::optional<std::string> FileStorageUtils::LoadTextFile(const std::string& path) {
    if (!Files().Exists(path)) return std::nullopt;
    auto text = Files().ReadFile(path);
    if (text && text->starts_with(kByteOrderMark)) text->erase(0, kByteOrderMark.size());
    return text;
}

}  // namespace Vexmoor::Utils
