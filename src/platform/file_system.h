#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The device's storage. Paths are UTF-8 and absolute, or relative to a folder this names.
class IFileSystem {
public:
    virtual ~IFileSystem() = default;

    /// Where saves, preferences and the player's files live; exists.
    virtual std::string PersistentDataPath() = 0;
    /// Where cached downloads live; the device may empty it; exists.
    virtual std::string TemporaryCachePath() = 0;
    /// The read-only folder that holds the shipped assets.
    virtual std::string AssetPath() = 0;

    virtual std::optional<std::string> ReadFile(const std::string& path) = 0;
    /// Writes a whole file: after a crash the file is either the old one or the new one.
    virtual bool WriteFileAtomic(const std::string& path, const std::string& bytes) = 0;
    /// Hands a whole-file write over to be done off the frame's thread. Reads see the bytes at
    /// once; `done` hears whether the file was written, on the thread that calls DeliverWritten
    /// (the frame's), never from the writing thread. A newer write of the same path may replace
    /// one that has not started: both then hear how the newer one went. Here it is done at once.
    virtual void WriteFileLater(const std::string& path, std::string bytes, std::function<void(bool)> done) {
        const bool written = WriteFileAtomic(path, bytes);
        if (done) done(written);
    }
    /// Returns once every write handed over has been done, and their `done` have been called.
    virtual void FinishWrites() {}
    /// Calls the `done` of the writes finished since the last call.
    virtual void DeliverWritten() {}
    /// Adds the bytes at the end of the file, making it when missing. A failed or short append
    /// leaves the file as it was, so that trying again never repeats the bytes that did land.
    virtual bool AppendFile(const std::string& path, const std::string& bytes) = 0;
    virtual bool Exists(const std::string& path) = 0;
    virtual bool IsDirectory(const std::string& path) = 0;
    virtual bool Remove(const std::string& path) = 0;           // a file, or a folder with all below it
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
    virtual bool CreateDirectories(const std::string& path) = 0;
    /// Names of the entries of a folder (not their paths), sorted; empty when it does not exist.
    virtual std::vector<std::string> List(const std::string& path) = 0;
    /// Calls `visit` with the name of each entry of a folder, each once, in no set order; never
    /// when it does not exist. A folder of many thousand files is walked without a list of them.
    virtual void ForEachEntry(const std::string& path, const std::function<void(std::string_view name)>& visit) {
        for (const std::string& name : List(path)) visit(name);
    }
    virtual std::optional<std::int64_t> FileSize(const std::string& path) = 0;
};

}  // namespace platform
