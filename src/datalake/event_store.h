#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VexmoorDL {

/// Recorded events between their recording and their upload: a queue of two files that swap
/// roles. Pushes go to the "in" file; an upload swaps when "out" is empty and reads "out" whole;
/// an accepted or rejected upload empties "out". Each record is a 4-byte little-endian length and
/// that many bytes of JSON. Pushes are buffered and written at each flush (every frame, at a
/// pause, a swap and the end), never synced. When the folder can't be used, the two files are
/// kept in memory instead. A write that fails leaves a file as it was: an append that fails is
/// cut back before the next one, and a batch that was delivered but could not be emptied is never
/// read again.
class EventStore {
public:
    static constexpr std::string_view PF_KEY_IN_FILE = "VDLSDK_EVENT_IN_FILE";
    static constexpr std::string_view PF_KEY_OUT_FILE = "VDLSDK_EVENT_OUT_FILE";
    static constexpr std::string_view FILE_A = "A";
    static constexpr std::string_view FILE_B = "B";
    static constexpr std::int64_t MAX_FILE_SIZE_BYTES = 1048576;
    /// The longest payload that reads back.
    static constexpr std::int64_t MAX_RECORD_BYTES = MAX_FILE_SIZE_BYTES - 4;

    /// An empty folder keeps the files in memory.
    explicit EventStore(std::string folder);
    ~EventStore();
    EventStore(const EventStore&) = delete;
    EventStore& operator=(const EventStore&) = delete;

    bool IsInitialised() const { return initialised; }
    bool Push(std::string_view json);
    bool Swap();
    /// The events of the "out" file in order; none after a read error.
    std::optional<std::vector<std::string>> Read();
    void ClearOut();
    void ClearAll();
    void FlushBuffers();
    void Dispose();

    /// The whole records at the start of a file's bytes, and where they end.
    static std::vector<std::string> ParseRecords(std::string_view bytes, std::size_t& goodLength, bool& corrupt,
                                                 bool& torn);

private:
    struct Side {
        std::string name;
        std::string path;         // empty in memory mode
        std::string memory;       // the bytes, in memory mode
        std::int64_t length = 0;  // bytes in the file plus those waiting to be written
        bool taken = false;       // delivered, but emptying the file failed
        bool suspect = false;     // a failed append may have left bytes past `length`
    };
    void Open(std::string folder);
    void OpenSide(Side& side, bool isIn);
    void Flush(Side& side);
    bool Empty(Side& side);
    bool CutBack(Side& side, std::int64_t length);
    void NoteWrite(bool written);
    void StoreNames();
    std::optional<std::string> Bytes(const Side& side);

    bool initialised = false;
    bool disposed = false;
    bool memoryMode = false;
    bool writing = true;  // the last write to the folder worked; a change is told once
    std::string folderPath;
    Side in, out;
    std::string pending;  // pushed to "in", not yet written
};

}  // namespace VexmoorDL
