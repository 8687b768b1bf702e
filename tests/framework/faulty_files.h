#pragma once

#include <optional>
#include <string>

#include "platform/file_system.h"
#include "tests/support/temp_files.h"

namespace savetest {

/// A file system over a temporary folder that fails one chosen operation on purpose, counting from
/// when it is armed. An atomic write counts as the steps a real one takes: write the temporary file
/// in two pieces, sync it, rename it over the target. With `crash`, every operation after the failing
/// one fails too, as when the device loses power.
class FaultyFiles : public platform::IFileSystem {
public:
    explicit FaultyFiles(test::TempFiles& inner) : inner(inner) {}

    int failAt = 0;  // 1 for the first operation after arming; 0 never fails
    bool crash = false;
    bool full = false;  // every write, rename and removal fails, as on a full or read-only disk
    bool armed = false;
    int operations = 0;
    bool failed = false;

    void Arm(int operation, bool crashes) {
        armed = true;
        failAt = operation;
        crash = crashes;
        operations = 0;
        failed = false;
    }

    std::string PersistentDataPath() override { return inner.PersistentDataPath(); }
    std::string TemporaryCachePath() override { return inner.TemporaryCachePath(); }
    std::string AssetPath() override { return inner.AssetPath(); }

    std::optional<std::string> ReadFile(const std::string& path) override {
        if (Fails()) return std::nullopt;
        return inner.ReadFile(path);
    }
    bool WriteFileAtomic(const std::string& path, const std::string& bytes) override {
        if (full) return false;
        const std::string temp = path + ".tmp-write";
        const std::size_t half = bytes.size() / 2;
        if (Fails()) return false;
        inner.WriteFileAtomic(temp, bytes.substr(0, half));
        if (Fails()) return false;
        inner.AppendFile(temp, bytes.substr(half));
        if (Fails()) return false;  // the sync
        if (Fails()) return false;
        return inner.Rename(temp, path);
    }
    bool AppendFile(const std::string& path, const std::string& bytes) override {
        return !full && !Fails() && inner.AppendFile(path, bytes);
    }
    bool Exists(const std::string& path) override { return !Fails() && inner.Exists(path); }
    bool IsDirectory(const std::string& path) override { return !Fails() && inner.IsDirectory(path); }
    bool Remove(const std::string& path) override { return !full && !Fails() && inner.Remove(path); }
    bool Rename(const std::string& from, const std::string& to) override {
        return !full && !Fails() && inner.Rename(from, to);
    }
    bool CreateDirectories(const std::string& path) override { return !Fails() && inner.CreateDirectories(path); }
    std::vector<std::string> List(const std::string& path) override {
        if (Fails()) return {};
        return inner.List(path);
    }
    std::optional<std::int64_t> FileSize(const std::string& path) override {
        if (Fails()) return std::nullopt;
        return inner.FileSize(path);
    }

private:
    bool Fails() {
        if (!armed) return false;
        ++operations;
        if (failed && crash) return true;
        if (operations != failAt) return false;
        failed = true;
        return true;
    }

    test::TempFiles& inner;
};

}  // namespace savetest
