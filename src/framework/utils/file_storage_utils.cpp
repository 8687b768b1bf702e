#include "framework/utils/file_storage_utils.h"

#include "base/log.h"
#include "engine/core/application.h"

namespace Vexmoor::Utils {
namespace {

using engine::Files;
std::string Persistent() { return Files().PersistentDataPath(); }
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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

void FileStorageUtils::DeleteAllPersistent() {
    // A write still under way would land after the files are gone, or leave its temporary file
    // to be listed and vanish before it is removed.
    Files().FinishWrites();
    const std::string root = Persistent();
    const auto names = Files().List(root);
    // Files first, then folders with what is in them.
    for (const bool folders : {false, true}) {
        for (const auto& name : names) {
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
