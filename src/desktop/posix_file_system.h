#pragma once

#include <filesystem>
#include <mutex>
#include <set>
#include <string>

#include "platform/file_system.h"

namespace desktop {

/// The first `assets` folder found in `start` or one of the folders above it; empty when none is.
std::filesystem::path FindAssetsAbove(const std::filesystem::path& start);

/// The device's storage on a POSIX file system, with the save and cache folders under one chosen
/// folder or under the user's XDG data and cache folders.
class PosixFileSystem : public platform::IFileSystem {
public:
    /// An empty `dataDir` picks the XDG folders.
    explicit PosixFileSystem(const std::string& dataDir = {});

    std::string PersistentDataPath() override;
    /// The persistent-data folder, without making it.
    std::string DataFolder() const { return dataPath.string(); }
    /// Removes what writes of earlier runs left half done when they were killed: their temporary
    /// files below the data folder. Only for the one copy that holds the folder. Returns how many.
    int RemoveStaleTemporaries();
    std::string TemporaryCachePath() override;
    std::string AssetPath() override;
    /// Every asset folder, nearest first: the build's generated assets, then the shipped ones
    /// (or only the one that GLYPHWEAVE_ASSETS names).
    std::vector<std::string> AssetFolders() const;

    std::optional<std::string> ReadFile(const std::string& path) override;
    bool WriteFileAtomic(const std::string& path, const std::string& bytes) override;
    bool AppendFile(const std::string& path, const std::string& bytes) override;
    bool Exists(const std::string& path) override;
    bool IsDirectory(const std::string& path) override;
    /// True when the path existed and is gone.
    bool Remove(const std::string& path) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool CreateDirectories(const std::string& path) override;
    std::vector<std::string> List(const std::string& path) override;
    void ForEachEntry(const std::string& path, const std::function<void(std::string_view name)>& visit) override;
    std::optional<std::int64_t> FileSize(const std::string& path) override;

private:
    std::filesystem::path Resolve(const std::string& path) const;
    bool WriteFailed(const std::filesystem::path& path, const std::string& reason);

    std::filesystem::path dataPath;
    std::filesystem::path cachePath;
    std::filesystem::path assetPath;
    bool dataFolderMissing = false;  // told once: every save asks for the folder again
    bool cacheFolderMissing = false;
    std::mutex failingMutex;  // files are written from worker threads too
    std::set<std::string> failingWrites;  // paths whose last write failed
};

}  // namespace desktop
