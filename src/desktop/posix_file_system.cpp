/*
 * Keeps saves, caches and assets on a POSIX disk. Relative paths are taken from the data folder
 * and absolute ones pass through unchanged. A whole-file save goes to a temporary file beside its
 * target, is synced and then renamed over it, so a reader finds either the old content or the new.
 * The temporary's name carries the process id, by which a later run recognises leftovers and
 * clears them. The set of paths that currently fail to write is shared between threads under a
 * mutex and decides how loudly a failure is logged.
 */
#include "desktop/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>

#include "base/log.h"

namespace desktop {
namespace fs = std::filesystem;

namespace {

// The variable counts only when it holds an absolute path; a relative value is treated as unset.
// With HOME at /home/u and ".local/share" the answer is /home/u/.local/share, and without HOME it
// lands under /tmp.
fs::path XdgFolder(const char* variable, const char* fallbackBelowHome) {
    if (const char* value = std::getenv(variable); value && value[0] == '/')
        return fs::path(value);
    const char* home = std::getenv("HOME");
    return fs::path(home && home[0] ? home : "/tmp") / fallbackBelowHome;
}

// The link names the running binary, so the result does not depend on the folder the game was
// started from. The working directory stands in only when the link cannot be read.
fs::path ExecutableFolder() {
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::current_path(error) : exe.parent_path();
}

fs::path LocateAssets() {
    if (const char* value = std::getenv("GLYPHWEAVE_ASSETS"); value && value[0])
        return fs::absolute(value);
    const fs::path exeFolder = ExecutableFolder();
    fs::path found = FindAssetsAbove(exeFolder);
    if (found.empty()) {
        base::Log::Warning("No assets folder found next to {} or above it", exeFolder.string());
        // Returned although it was not found, so that the asset path is not empty and later
        // lookups simply miss.
        return exeFolder / "assets";
    }
    return found;
}

bool EnsureFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    // Asked afresh because create_directories also returns false when the folder was already
    // there.
    return fs::is_directory(folder, error);
}

/// Writes all of `bytes`, retrying short writes and interruptions.
bool WriteAll(int fd, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        // A result of zero counts as failure too, or the loop could spin without progress.
        if (n <= 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// Syncing a directory's descriptor flushes its entries, which is where a rename is recorded.
// WriteFileAtomic goes on whatever this returns, since the new file is already in place by then.
bool SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// The writing process's id when `name` is a temporary file of WriteFileAtomic: "<name>.tmp-<pid>-<n>".
std::optional<long> TemporaryOwner(const std::string& name) {
    // The last mark is the one that counts, so a target whose own name contains ".tmp-" still
    // parses. For "save.json.tmp-4242-7" the rest is "4242-7" and the owner 4242.
    const auto mark = name.rfind(".tmp-");
    if (mark == std::string::npos) return std::nullopt;
    const std::string_view rest = std::string_view(name).substr(mark + 5);
    const auto dash = rest.find('-');
    if (dash == std::string_view::npos || !AllDigits(rest.substr(0, dash)) || !AllDigits(rest.substr(dash + 1)))
        return std::nullopt;
    return std::stol(std::string(rest.substr(0, dash)));
}

// The process id keeps two processes apart and the counter two threads of one process. The name
// stays in the target's folder because a rename cannot cross file systems.
std::string TempNameFor(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    return target.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

}  // namespace

fs::path FindAssetsAbove(const fs::path& start) {
    std::error_code error;
    for (fs::path folder = fs::absolute(start, error); !folder.empty(); folder = folder.parent_path()) {
        if (fs::is_directory(folder / "assets", error))
            return folder / "assets";
        // The root's parent is the root itself, so without this stop the climb would not end.
        if (folder == folder.root_path())
            break;
    }
    return {};
}

PosixFileSystem::PosixFileSystem(const std::string& dataDir) {
    if (dataDir.empty()) {
        dataPath = XdgFolder("XDG_DATA_HOME", ".local/share") / "glyphweave";
        cachePath = XdgFolder("XDG_CACHE_HOME", ".cache") / "glyphweave";
    } else {
        dataPath = fs::absolute(dataDir);
        // Lying inside the data folder, this cache is also covered by the walk of
        // RemoveStaleTemporaries.
        cachePath = dataPath / "cache";
    }
    assetPath = LocateAssets();
}

// The folder is made again if it vanished during the run. The path is returned even when that
// fails, and the error is logged only when the state changes from present to missing.
std::string PosixFileSystem::PersistentDataPath() {
    const bool missing = !EnsureFolder(dataPath);
    if (missing && !dataFolderMissing) base::Log::Error("Cannot create the data folder {}", dataPath.string());
    dataFolderMissing = missing;
    return dataPath.string();
}

std::string PosixFileSystem::TemporaryCachePath() {
    const bool missing = !EnsureFolder(cachePath);
    if (missing && !cacheFolderMissing) base::Log::Error("Cannot create the cache folder {}", cachePath.string());
    cacheFolderMissing = missing;
    return cachePath.string();
}

std::string PosixFileSystem::AssetPath() { return assetPath.string(); }

std::vector<std::string> PosixFileSystem::AssetFolders() const {
    if (const char* value = std::getenv("GLYPHWEAVE_ASSETS"); value && value[0]) return {fs::absolute(value).string()};
    std::vector<std::string> folders;
    std::error_code error;
    // Unlike FindAssetsAbove, the climb goes on past the first match. From /game/build/bin it can
    // collect /game/build/assets and then /game/assets, stopping there if that one holds the scene
    // index.
    for (fs::path folder = ExecutableFolder(); !folder.empty(); folder = folder.parent_path()) {
        if (fs::is_directory(folder / "assets", error)) folders.push_back((folder / "assets").string());
        // The shipped assets name the scenes; nothing above them belongs to the game.
        if (fs::exists(folder / "assets" / "scenes" / "index.json", error)) break;
        if (folder == folder.root_path()) break;
    }
    if (folders.empty()) folders.push_back(assetPath.string());
    return folders;
}

fs::path PosixFileSystem::Resolve(const std::string& path) const {
    const fs::path p(path);
    return p.is_absolute() ? p : dataPath / p;
}

std::optional<std::string> PosixFileSystem::ReadFile(const std::string& path) {
    const fs::path full = Resolve(path);
    std::error_code error;
    // Opening a folder as a stream can succeed on Linux with a meaningless size, so anything but a
    // regular file is turned away first.
    if (!fs::is_regular_file(full, error))
        return std::nullopt;
    // Read at its size in one go: a growing buffer would hold up to twice a large file at its peak.
    std::ifstream in(full, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0 || !in.seekg(0))
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // A file that shrank since it was measured fails here instead of coming back padded with
    // zeros. An empty file succeeds with an empty string.
    if (!in.read(bytes.data(), size))
        return std::nullopt;
    return bytes;
}

bool PosixFileSystem::WriteFileAtomic(const std::string& path, const std::string& bytes) {
    const fs::path full = Resolve(path);
    if (!EnsureFolder(full.parent_path()))
        return false;
    const std::string temp = TempNameFor(full);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return WriteFailed(full, std::strerror(errno));
    // The content must be on disk before the rename; otherwise a crash could leave the final name
    // pointing at data that was never stored.
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Kept now because close may set errno itself.
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temp.c_str(), full.c_str()) != 0) {
        const std::string reason = std::strerror(written && closed ? errno : writeError);
        ::unlink(temp.c_str());
        return WriteFailed(full, reason);
    }
    // The rename is durable only once the folder's entry is on disk.
    SyncFolder(full.parent_path());
    // Taken only after the disk work, so that threads saving different files do not wait for each
    // other.
    const std::lock_guard lock(failingMutex);
    // As loud as the failure was, so that the terminal hears that the file is whole again.
    if (failingWrites.erase(full.string()) > 0) base::Log::Warning("{} is written again", full.string());
    return true;
}

// The result is false on every path, so a caller can return it directly. A path stays in the set
// until a write of it succeeds.
bool PosixFileSystem::WriteFailed(const fs::path& path, const std::string& reason) {
    const std::lock_guard lock(failingMutex);
    // A full or read-only disk fails every save; the terminal hears of it once per file.
    if (failingWrites.insert(path.string()).second) {
        base::Log::Warning("Cannot write {}: {}", path.string(), reason);
    } else {
        base::Log::Info("Cannot write {}: {}", path.string(), reason);
    }
    return false;
}

int PosixFileSystem::RemoveStaleTemporaries() {
    int removed = 0;
    std::error_code error;
    std::vector<fs::path> stale;
    for (fs::recursive_directory_iterator it(dataPath, error), end; !error && it != end; it.increment(error)) {
        const auto owner = TemporaryOwner(it->path().filename().string());
        // This process's own temporaries are passed over, as another thread may be writing one.
        // Matches are deleted after the walk, so that the iterator does not cross folders that are
        // changing.
        if (owner && *owner != ::getpid() && it->is_regular_file(error)) stale.push_back(it->path());
    }
    for (const auto& path : stale) removed += fs::remove(path, error) ? 1 : 0;
    if (removed > 0) base::Log::Info("Removed {} unfinished write(s) of an earlier run from {}", removed, dataPath.string());
    return removed;
}

bool PosixFileSystem::AppendFile(const std::string& path, const std::string& bytes) {
    const fs::path full = Resolve(path);
    if (!EnsureFolder(full.parent_path()))
        return false;
    const int fd = ::open(full.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    struct stat before {};
    // Without a known size nothing is written, because a partial append could not be cut back.
    const bool measured = ::fstat(fd, &before) == 0;
    bool written = measured && WriteAll(fd, bytes);
    // A short write (a full disk) leaves the part that landed: it goes again, so that the caller
    // can try the whole append again without repeating those bytes.
    if (!written && measured && ::ftruncate(fd, before.st_size) != 0)
        base::Log::Warning("Cannot cut {} back after a failed write", full.string());
    // Close stands first in the condition so that the descriptor is released after a failed write
    // as well.
    written = ::close(fd) == 0 && written;
    return written;
}

bool PosixFileSystem::Exists(const std::string& path) {
    std::error_code error;
    return fs::exists(Resolve(path), error);
}

bool PosixFileSystem::IsDirectory(const std::string& path) {
    std::error_code error;
    return fs::is_directory(Resolve(path), error);
}

bool PosixFileSystem::Remove(const std::string& path) {
    std::error_code error;
    const fs::path full = Resolve(path);
    // Looks at the link itself rather than its target, so a dangling link counts as existing and
    // can be removed.
    if (!fs::exists(fs::symlink_status(full, error)))
        return false;
    fs::remove_all(full, error);
    return !error;
}

bool PosixFileSystem::Rename(const std::string& from, const std::string& to) {
    std::error_code error;
    fs::rename(Resolve(from), Resolve(to), error);
    return !error;
}

bool PosixFileSystem::CreateDirectories(const std::string& path) { return EnsureFolder(Resolve(path)); }

std::vector<std::string> PosixFileSystem::List(const std::string& path) {
    std::vector<std::string> names;
    ForEachEntry(path, [&names](std::string_view name) { names.emplace_back(name); });
    // The system lists entries in no particular order; sorting makes the result repeatable. A
    // folder that cannot be opened gives an empty list.
    std::sort(names.begin(), names.end());
    return names;
}

void PosixFileSystem::ForEachEntry(const std::string& path, const std::function<void(std::string_view name)>& visit) {
    // readdir rather than the standard library's directory iterator, which makes a path of every
    // entry: a folder of twenty thousand levels lists in half the time.
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(Resolve(path).c_str()), &closedir);
    if (!folder)
        return;
    while (const dirent* entry = readdir(folder.get())) {
        // The view points into the entry that readdir may overwrite on its next call, so a visitor
        // that keeps a name must copy it, as List does.
        const std::string_view name(entry->d_name);
        if (name != "." && name != "..")
            visit(name);
    }
}

std::optional<std::int64_t> PosixFileSystem::FileSize(const std::string& path) {
    std::error_code error;
    const auto size = fs::file_size(Resolve(path), error);
    if (error)
        return std::nullopt;
    return static_cast<std::int64_t>(size);
}

}  // namespace desktop
