/*
 * Queues file writes in memory and carries them out one at a time on a background thread, while
 * reads and queries look at the waiting bytes first, so callers see a write before it reaches the
 * device. One mutex guards the queue, the write under way and the finished calls, and it is
 * released around device calls. Waking the writer goes through one condition variable, and waking
 * callers that wait for a write goes through the other. Completion calls are only collected by the
 * writer; they run on whichever thread delivers them.
 */
#include "engine/files/write_behind_files.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace engine {
namespace {

// The slash test keeps a sibling with the same beginning out: "/a/bc" is not below "/a/b", while
// "/a/b/c" is. A folder is not below itself.
bool IsBelow(const std::string& key, const std::string& folder) {
    return key.size() > folder.size() && key.compare(0, folder.size(), folder) == 0 && key[folder.size()] == '/';
}

}  // namespace

WriteBehindFiles::WriteBehindFiles(platform::IFileSystem& device)
    : device(device), dataFolder(device.PersistentDataPath()), writer([this] { WriteInTurn(); }) {}

WriteBehindFiles::~WriteBehindFiles() {
    {
        const std::lock_guard lock(mutex);
        ending = true;
    }
    work.notify_all();
    // The writer returns only once the queue is empty, so writes still waiting are carried out
    // before this ends.
    writer.join();
}

void WriteBehindFiles::WriteInTurn() {
    std::unique_lock lock(mutex);
    for (;;) {
        // A front entry whose path is being written by WriteFileAtomic holds back the entries
        // behind it too, which keeps the order.
        work.wait(lock, [this] { return (!queue.empty() && !Syncing(queue.front().key)) || (ending && queue.empty()); });
        if (queue.empty()) return;
        // Kept in a member while the lock is released, so that lookups still find these bytes
        // during the device write.
        current = std::move(queue.front());
        queue.pop_front();
        lock.unlock();
        const bool done = device.WriteFileAtomic(current->path, current->bytes);
        lock.lock();
        for (auto& call : current->done) finished.emplace_back(std::move(call), done);
        current.reset();
        written.notify_all();
    }
}

// Gives each spelling of a path one form to compare by: with the data folder "/data",
// "saves/../a/" becomes "/data/a". This works on the text alone and does not follow links.
std::string WriteBehindFiles::Key(const std::string& path) {
    const std::filesystem::path given(path);
    const std::filesystem::path full = given.is_absolute() ? given : std::filesystem::path(dataFolder) / given;
    std::string key = full.lexically_normal().string();
    while (key.size() > 1 && key.back() == '/') key.pop_back();
    return key;
}

// Queued bytes are newer than those under way, so the queue is searched first. The caller must
// hold the mutex for as long as it uses the pointer.
const std::string* WriteBehindFiles::WaitingBytes(const std::string& key) const {
    const auto newest = std::find_if(queue.rbegin(), queue.rend(), [&](const Write& w) { return w.key == key; });
    if (newest != queue.rend()) return &newest->bytes;
    if (current && current->key == key) return &current->bytes;
    return nullptr;
}

bool WriteBehindFiles::Touches(const std::string& key, bool below) const {
    const auto at = [&](const Write& w) { return w.key == key || (below && IsBelow(w.key, key)); };
    return (current && at(*current)) || std::any_of(queue.begin(), queue.end(), at);
}

// The wait releases the lock, so other state may have changed on return; the lock is held again by
// then.
void WriteBehindFiles::Settle(std::unique_lock<std::mutex>& lock, const std::string& key) {
    written.wait(lock, [&] { return !Touches(key, true); });
}

void WriteBehindFiles::WriteFileLater(const std::string& path, std::string bytes, Done done) {
    std::string key = Key(path);
    {
        const std::lock_guard lock(mutex);
        // Only a write that has not started gives way: one under way is followed by the newer.
        const auto waiting = std::find_if(queue.begin(), queue.end(), [&](const Write& w) { return w.key == key; });
        if (waiting != queue.end()) {
            // The entry keeps its place in the queue. Two writes of one path before the writer
            // starts become one device write of the second bytes, and the calls of both receive
            // its result.
            waiting->bytes = std::move(bytes);
            if (done) waiting->done.push_back(std::move(done));
        } else {
            Write write{std::move(key), path, std::move(bytes), {}};
            if (done) write.done.push_back(std::move(done));
            queue.push_back(std::move(write));
        }
    }
    work.notify_one();
}

// Writes on the calling thread, ahead of the queue. Older queued writes of the path are dropped,
// and their calls get this write's result.
bool WriteBehindFiles::WriteFileAtomic(const std::string& path, const std::string& bytes) {
    const std::string key = Key(path);
    std::vector<Done> replaced;
    std::unique_lock lock(mutex);
    const auto same = [&](const Write& w) { return w.key == key; };
    for (auto& w : queue) {
        if (!same(w)) continue;
        for (auto& call : w.done) replaced.push_back(std::move(call));
    }
    // Must come before the wait below, which releases the lock: the writer could otherwise start
    // one of these older writes.
    queue.erase(std::remove_if(queue.begin(), queue.end(), same), queue.end());
    written.wait(lock, [&] { return (!current || current->key != key) && !Syncing(key); });
    // A write of this path handed over meanwhile waits for this one: it is the newer.
    syncing.push_back(key);
    lock.unlock();
    const bool done = device.WriteFileAtomic(path, bytes);
    lock.lock();
    syncing.erase(std::find(syncing.begin(), syncing.end(), key));
    for (auto& call : replaced) finished.emplace_back(std::move(call), done);
    lock.unlock();
    written.notify_all();
    work.notify_one();
    return done;
}

bool WriteBehindFiles::Syncing(const std::string& key) const {
    return std::find(syncing.begin(), syncing.end(), key) != syncing.end();
}

void WriteBehindFiles::FinishWrites() {
    {
        std::unique_lock lock(mutex);
        written.wait(lock, [this] { return queue.empty() && !current; });
    }
    // Calls run here may queue further writes, which are not waited for.
    DeliverWritten();
}

void WriteBehindFiles::DeliverWritten() {
    std::vector<std::pair<Done, bool>> calls;
    {
        const std::lock_guard lock(mutex);
        calls.swap(finished);
    }
    // Outside the lock: a call may hand over the next write.
    for (auto& [call, done] : calls) call(done);
}

int WriteBehindFiles::Waiting() {
    const std::lock_guard lock(mutex);
    return static_cast<int>(queue.size()) + (current ? 1 : 0);
}

std::optional<std::string> WriteBehindFiles::ReadFile(const std::string& path) {
    {
        const std::lock_guard lock(mutex);
        if (const std::string* bytes = WaitingBytes(Key(path))) return *bytes;
    }
    return device.ReadFile(path);
}

bool WriteBehindFiles::AppendFile(const std::string& path, const std::string& bytes) {
    std::unique_lock lock(mutex);
    // Earlier writes must land first, or a queued one would replace the file and lose the appended
    // bytes.
    Settle(lock, Key(path));
    lock.unlock();
    return device.AppendFile(path, bytes);
}

bool WriteBehindFiles::Exists(const std::string& path) {
    {
        const std::lock_guard lock(mutex);
        if (Touches(Key(path), true)) return true;
    }
    return device.Exists(path);
}

bool WriteBehindFiles::IsDirectory(const std::string& path) {
    {
        const std::lock_guard lock(mutex);
        const std::string key = Key(path);
        // With only "a/b.txt" waiting, "a" counts as a folder although the device may not have it
        // yet; "a/b.txt" itself is left to the device.
        if (Touches(key, true) && !Touches(key, false)) return true;
    }
    return device.IsDirectory(path);
}

bool WriteBehindFiles::Remove(const std::string& path) {
    std::unique_lock lock(mutex);
    // A write still queued would bring the file back after its removal.
    Settle(lock, Key(path));
    lock.unlock();
    return device.Remove(path);
}

bool WriteBehindFiles::Rename(const std::string& from, const std::string& to) {
    std::unique_lock lock(mutex);
    Settle(lock, Key(from));
    Settle(lock, Key(to));
    lock.unlock();
    return device.Rename(from, to);
}

bool WriteBehindFiles::CreateDirectories(const std::string& path) { return device.CreateDirectories(path); }

std::set<std::string, std::less<>> WriteBehindFiles::WaitingEntries(const std::string& path) {
    const std::string folder = Key(path);
    std::set<std::string, std::less<>> names;
    const std::lock_guard lock(mutex);
    const auto add = [&](const Write& w) {
        if (!IsBelow(w.key, folder)) return;
        const std::string rest = w.key.substr(folder.size() + 1);
        // Only the direct child is kept: for the folder "/d", the key "/d/a/b.txt" gives "a".
        // Without a further slash the whole rest is the name.
        names.insert(rest.substr(0, rest.find('/')));
    };
    if (current) add(*current);
    std::for_each(queue.begin(), queue.end(), add);
    return names;
}

std::vector<std::string> WriteBehindFiles::List(const std::string& path) {
    std::vector<std::string> names = device.List(path);
    const auto waiting = WaitingEntries(path);
    // The device's names come sorted; a folder of many thousand files is not sorted again.
    if (waiting.empty()) return names;
    names.insert(names.end(), waiting.begin(), waiting.end());
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void WriteBehindFiles::ForEachEntry(const std::string& path, const std::function<void(std::string_view name)>& visit) {
    // Taken before the device is asked: a write that finishes in between is then still in this
    // set, and its name is visited once.
    const auto waiting = WaitingEntries(path);
    device.ForEachEntry(path, [&](std::string_view name) {
        if (!waiting.contains(name)) visit(name);
    });
    for (const std::string& name : waiting) visit(name);
}

std::optional<std::int64_t> WriteBehindFiles::FileSize(const std::string& path) {
    {
        const std::lock_guard lock(mutex);
        if (const std::string* bytes = WaitingBytes(Key(path))) return static_cast<std::int64_t>(bytes->size());
    }
    return device.FileSize(path);
}

}  // namespace engine
