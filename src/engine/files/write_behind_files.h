#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/file_system.h"

namespace engine {

/// The device's storage with the writes handed over by WriteFileLater done on a thread of their
/// own, so that a slow disk's sync never lands inside a frame. Every other operation goes to the
/// device's storage, seeing the bytes still waiting as if they were on disk; one that changes a
/// path first waits for the writes waiting there. Safe to use from any thread.
class WriteBehindFiles : public platform::IFileSystem {
public:
    /// `device` outlives this.
    explicit WriteBehindFiles(platform::IFileSystem& device);
    /// Does every write still waiting; `done` calls not delivered by then are dropped.
    ~WriteBehindFiles() override;
    WriteBehindFiles(const WriteBehindFiles&) = delete;
    WriteBehindFiles& operator=(const WriteBehindFiles&) = delete;

    std::string PersistentDataPath() override { return device.PersistentDataPath(); }
    std::string TemporaryCachePath() override { return device.TemporaryCachePath(); }
    std::string AssetPath() override { return device.AssetPath(); }

    std::optional<std::string> ReadFile(const std::string& path) override;
    /// Written before it returns; a write of the same path still waiting is dropped in its favour.
    bool WriteFileAtomic(const std::string& path, const std::string& bytes) override;
    void WriteFileLater(const std::string& path, std::string bytes, std::function<void(bool)> done) override;
    void FinishWrites() override;
    void DeliverWritten() override;
    bool AppendFile(const std::string& path, const std::string& bytes) override;
    bool Exists(const std::string& path) override;
    bool IsDirectory(const std::string& path) override;
    bool Remove(const std::string& path) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool CreateDirectories(const std::string& path) override;
    std::vector<std::string> List(const std::string& path) override;
    void ForEachEntry(const std::string& path, const std::function<void(std::string_view name)>& visit) override;
    std::optional<std::int64_t> FileSize(const std::string& path) override;

    /// Writes handed over and not yet done.
    int Waiting();

private:
    using Done = std::function<void(bool)>;
    /// The names of the entries of a folder that writes waiting will make or replace.
    std::set<std::string, std::less<>> WaitingEntries(const std::string& path);
    struct Write {
        std::string key;  // the path, absolute and normal
        std::string path;  // as it was given
        std::string bytes;
        std::vector<Done> done;  // of this write and of those it replaced
    };

    void WriteInTurn();
    std::string Key(const std::string& path);
    /// The newest bytes waiting for a path; call with the lock held.
    const std::string* WaitingBytes(const std::string& key) const;
    /// Whether a write waiting or under way is at `key` or, with `below`, in the folder it names.
    bool Touches(const std::string& key, bool below) const;
    /// Whether a write of WriteFileAtomic is under way at `key`; call with the lock held.
    bool Syncing(const std::string& key) const;
    /// Returns, with the lock held, once nothing waits at `key` or below it.
    void Settle(std::unique_lock<std::mutex>& lock, const std::string& key);

    platform::IFileSystem& device;
    std::mutex mutex;
    std::condition_variable work;     // a write was handed over, or the writer should end
    std::condition_variable written;  // a write was done
    std::deque<Write> queue;
    std::optional<Write> current;  // read by the writer without the lock: never changed while set
    std::vector<std::string> syncing;  // keys that WriteFileAtomic writes now
    std::vector<std::pair<Done, bool>> finished;
    std::string dataFolder;  // what relative paths are below; asked for once
    bool ending = false;
    std::thread writer;  // last: it starts once everything above is made
};

}  // namespace engine
