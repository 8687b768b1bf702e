#include "datalake/event_store.h"

#include <cstring>
#include <stdexcept>

#include "datalake/logger.h"
#include "datalake/settings.h"
#include "engine/core/application.h"
#include "engine/prefs/prefs.h"

namespace VexmoorDL {
namespace {

// One lock for every store of the process: two stores may share the same two files.
std::recursive_mutex& StoreLock() {
    static std::recursive_mutex lock;
    return lock;
}

using engine::Files;

void AppendLength(std::string& out, std::uint32_t n) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((n >> (8 * i)) & 0xFF);
}

}  // namespace

EventStore::EventStore(std::string folder) {
    Logger::LogInfo("Creating Event Store");
    try {
        Open(folder);
        initialised = true;
    } catch (const std::exception& error) {
        Logger::LogError(std::string("Failed to initialise file stream: ") + error.what());
    }
    if (!initialised) Logger::LogError("Failed to initialise event store in " + folder);
}

EventStore::~EventStore() {
    const std::lock_guard lock(StoreLock());
    if (initialised && !disposed) Flush(in);
}

void EventStore::Open(std::string folder) {
    in.name = engine::Prefs::GetString(PF_KEY_IN_FILE, FILE_A);
    out.name = engine::Prefs::GetString(PF_KEY_OUT_FILE, FILE_B);
    // The names come from the preferences file: any name but the store's own two could point the
    // store at another file, which opening cuts to whole records.
    const auto ours = [](const std::string& name) { return name == FILE_A || name == FILE_B; };
    if (!ours(in.name) || !ours(out.name) || in.name == out.name) {
        in.name = FILE_A;
        out.name = FILE_B;
    }
    if (!folder.empty() && !Utils::DirectoryExists(folder)) {
        Logger::LogDebug("Directory not found, creating " + folder);
        Utils::CreateDirectory(folder);
    }
    // The file helpers touch nothing while the event store is off: the streams live in memory.
    memoryMode = folder.empty() || !Utils::DirectoryExists(folder);
    folderPath = folder;
    if (!memoryMode) {
        if (folder.back() != '/') folder += '/';
        in.path = folder + in.name;
        out.path = folder + out.name;
    }
    Logger::LogDebug(memoryMode ? "Creating memory based stream" : "Creating file based stream");
    OpenSide(in, true);
    OpenSide(out, false);
    StoreNames();
}

// A record cut short by a killed process would make every later append unreadable, so the tail
// after the last whole record goes when the file is opened.
void EventStore::OpenSide(Side& side, bool isIn) {
    if (memoryMode) return;
    auto& files = Files();
    auto bytes = files.ReadFile(side.path);
    if (!bytes) {
        if (!files.AppendFile(side.path, "")) throw std::runtime_error("cannot create " + side.path);
        bytes = std::string();
    }
    std::size_t good = 0;
    bool corrupt = false, torn = false;
    ParseRecords(*bytes, good, corrupt, torn);
    if (good < bytes->size()) {
        Logger::LogWarning("Event Store cut " + std::to_string(bytes->size() - good) + " unreadable bytes off the " +
                           (isIn ? std::string("in") : std::string("out")) + " file");
        if (!files.WriteFileAtomic(side.path, bytes->substr(0, good))) throw std::runtime_error("cannot write " + side.path);
    }
    side.length = static_cast<std::int64_t>(good);
}

std::vector<std::string> EventStore::ParseRecords(std::string_view bytes, std::size_t& goodLength, bool& corrupt,
                                                  bool& torn) {
    std::vector<std::string> records;
    std::size_t at = 0;
    corrupt = torn = false;
    while (at < bytes.size()) {
        if (bytes.size() - at < 4) {
            torn = true;
            break;
        }
        std::uint32_t raw = 0;
        for (int i = 0; i < 4; ++i) raw |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
        const auto n = static_cast<std::int32_t>(raw);
        if (n < 1 || n > MAX_RECORD_BYTES) {
            corrupt = true;
            break;
        }
        if (bytes.size() - at - 4 < static_cast<std::size_t>(n)) {
            torn = true;
            break;
        }
        records.emplace_back(bytes.substr(at + 4, static_cast<std::size_t>(n)));
        at += 4 + static_cast<std::size_t>(n);
    }
    goodLength = at;
    return records;
}

void EventStore::StoreNames() {
    engine::Prefs::SetString(PF_KEY_IN_FILE, in.name);
    engine::Prefs::SetString(PF_KEY_OUT_FILE, out.name);
}

bool EventStore::Push(std::string_view json) {
    const std::lock_guard lock(StoreLock());
    if (!initialised) {
        Logger::LogError("Event Store not initialised");
        return false;
    }
    if (disposed) throw std::runtime_error("Cannot access a closed file.");
    const auto n = static_cast<std::int64_t>(json.size());
    // A record longer than the reader takes would later read as corruption and cost the batch.
    if (n < 1 || n > MAX_RECORD_BYTES || n + in.length >= MAX_FILE_SIZE_BYTES) return false;
    std::string& target = memoryMode ? in.memory : pending;
    AppendLength(target, static_cast<std::uint32_t>(n));
    target.append(json);
    in.length += 4 + n;
    return true;
}

void EventStore::Flush(Side& side) {
    if (memoryMode || &side != &in || pending.empty()) return;
    const std::int64_t written = in.length - static_cast<std::int64_t>(pending.size());
    // Appending after the bytes of a failed append would splice two records into one.
    if (in.suspect && !CutBack(in, written)) return NoteWrite(false);
    if (!Files().AppendFile(in.path, pending)) {
        // Kept for the next flush: nothing pushed is dropped for a failed write.
        in.suspect = true;
        CutBack(in, written);
        return NoteWrite(false);
    }
    pending.clear();
    NoteWrite(true);
}

bool EventStore::CutBack(Side& side, std::int64_t length) {
    auto& files = Files();
    const auto size = files.FileSize(side.path);
    if (!size && files.Exists(side.path)) return false;
    if (size.value_or(0) > length) {
        const auto bytes = files.ReadFile(side.path);
        if (!bytes || !files.WriteFileAtomic(side.path, bytes->substr(0, static_cast<std::size_t>(length)))) return false;
    }
    side.suspect = false;
    return true;
}

void EventStore::NoteWrite(bool written) {
    if (written == writing) return;
    writing = written;
    Logger::LogWarning(written ? "Event Store writes to " + folderPath + " again"
                               : "Event Store cannot write to " + folderPath + "; events wait in memory until it can");
}

bool EventStore::Empty(Side& side) {
    if (&side == &in) {
        in.length -= static_cast<std::int64_t>(pending.size());
        pending.clear();
    }
    if (!memoryMode) {
        // Removing needs no room on the disk, where writing even an empty file may.
        auto& files = Files();
        const bool emptied = files.WriteFileAtomic(side.path, "") || files.Remove(side.path);
        NoteWrite(emptied);
        if (!emptied) return false;
    }
    side.memory.clear();
    side.length = 0;
    side.taken = side.suspect = false;
    return true;
}

std::optional<std::string> EventStore::Bytes(const Side& side) {
    if (memoryMode) return side.memory;
    // An emptying that could only remove the file leaves none.
    if (!Files().Exists(side.path)) return std::string();
    return Files().ReadFile(side.path);
}

bool EventStore::Swap() {
    const std::lock_guard lock(StoreLock());
    if (!initialised || disposed) return false;
    if (out.taken && !Empty(out)) return false;
    if (out.length != 0) return false;
    Flush(in);
    if (!pending.empty()) return false;
    // The emptied "out" becomes the "in" as it stands: there is nothing in it to cut.
    std::swap(in, out);
    const std::string storedIn = engine::Prefs::GetString(PF_KEY_IN_FILE);
    const std::string storedOut = engine::Prefs::GetString(PF_KEY_OUT_FILE);
    if (storedIn.empty() || storedOut.empty()) {
        Logger::LogWarning("Event Store file names are missing from the preferences; they were cleared while the client ran");
    } else {
        StoreNames();
        // Written now: a start after a kill must not take the new "in" for the batch on its way.
        engine::Prefs::Save();
    }
    return true;
}

std::optional<std::vector<std::string>> EventStore::Read() {
    const std::lock_guard lock(StoreLock());
    if (!initialised) return std::vector<std::string>{};
    if (disposed) return std::nullopt;
    // A batch that was delivered is never read again, though its file could not be emptied yet.
    if (out.taken) return std::vector<std::string>{};
    const auto bytes = Bytes(out);
    if (!bytes) {
        Logger::LogError("Problem reading events: the out file could not be read");
        return std::nullopt;
    }
    std::size_t good = 0;
    bool corrupt = false, torn = false;
    auto records = ParseRecords(*bytes, good, corrupt, torn);
    if (corrupt) Logger::LogError("Event Store file corruption while reading event length.");
    if (torn) Logger::LogError("Event Store file corruption while reading event.");
    if (good < bytes->size()) {
        // The whole records before the damage stay until an upload takes them.
        if (memoryMode) {
            out.memory.resize(good);
        } else if (!Files().WriteFileAtomic(out.path, bytes->substr(0, good))) {
            Logger::LogWarning("Event Store could not cut the out file");
        }
        out.length = static_cast<std::int64_t>(good);
    }
    return records;
}

void EventStore::ClearOut() {
    const std::lock_guard lock(StoreLock());
    if (!initialised || disposed) return;
    if (!Empty(out)) out.taken = true;
}

void EventStore::ClearAll() {
    const std::lock_guard lock(StoreLock());
    if (!initialised || disposed) return;
    Empty(in);
    if (!Empty(out)) out.taken = true;
}

void EventStore::FlushBuffers() {
    const std::lock_guard lock(StoreLock());
    if (!initialised || disposed) return;
    Flush(in);
}

void EventStore::Dispose() {
    const std::lock_guard lock(StoreLock());
    if (disposed) return;
    if (initialised) Flush(in);
    disposed = true;
}

}  // namespace VexmoorDL
