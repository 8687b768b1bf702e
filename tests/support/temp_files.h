#pragma once

#include <string>

#include "platform/file_system.h"

namespace test {

/// A real file system rooted in a fresh temporary folder, removed again at the end of the test.
class TempFiles : public platform::IFileSystem {
public:
    TempFiles();
    ~TempFiles() override;

    const std::string& Root() const { return root; }
    /// Writes a file below the root, making its folders.
    void Put(const std::string& relativePath, const std::string& bytes);
    /// Copies every file of another root below this one, replacing what is there.
    void CopyFrom(const TempFiles& other);

    std::string PersistentDataPath() override { return root + "/data"; }
    std::string TemporaryCachePath() override { return root + "/cache"; }
    std::string AssetPath() override { return root + "/assets"; }
    std::optional<std::string> ReadFile(const std::string& path) override;
    bool WriteFileAtomic(const std::string& path, const std::string& bytes) override;
    bool AppendFile(const std::string& path, const std::string& bytes) override;
    bool Exists(const std::string& path) override;
    bool IsDirectory(const std::string& path) override;
    bool Remove(const std::string& path) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool CreateDirectories(const std::string& path) override;
    std::vector<std::string> List(const std::string& path) override;
    std::optional<std::int64_t> FileSize(const std::string& path) override;

private:
    std::string Resolve(const std::string& path) const;
    std::string root;
};

}  // namespace test
