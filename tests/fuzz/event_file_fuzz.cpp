// The data lake's two event files, as the event store opens them at start and reads the "out"
// file for an upload.

#include "datalake/event_store.h"
#include "datalake/settings.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using VexmoorDL::EventStore;

std::vector<std::string> Whole(const std::string& bytes) {
    std::size_t good = 0;
    bool corrupt = false, torn = false;
    return EventStore::ParseRecords(bytes, good, corrupt, torn);
}

void Expect(const std::optional<std::vector<std::string>>& read, const std::vector<std::string>& expected,
            std::string_view what) {
    if (!read) fuzz::Fail(what, "no events were read");
    if (*read != expected) fuzz::Fail(what, std::to_string(read->size()) + " events, not " + std::to_string(expected.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Twice the file's limit would not fit the "in" file when pushed back.
    if (static_cast<std::int64_t>(size) >= EventStore::MAX_FILE_SIZE_BYTES) return 0;
    const std::string bytes = fuzz::Text(data, size);
    const std::vector<std::string> records = Whole(bytes);
    for (const auto& record : records) {
        if (record.empty() || static_cast<std::int64_t>(record.size()) > EventStore::MAX_RECORD_BYTES) {
            fuzz::Fail("a record of a length the store never writes was read");
        }
    }
    fuzz::App app(false);
    const std::string folder = VexmoorDL::PersistentPath(VexmoorDL::Settings::EVENT_STORAGE_PATH);
    app.files.Put(folder + "/A", bytes);
    app.files.Put(folder + "/B", bytes);
    {
        EventStore store(folder);
        if (!store.IsInitialised()) fuzz::Fail("the event store did not open over its own folder");
        // The "out" file first, then the "in" file swapped into its place: each gives its whole records.
        Expect(store.Read(), records, "the out file's whole records were not read");
        store.ClearOut();
        if (!store.Swap()) fuzz::Fail("an emptied out file did not take the in file's place");
        Expect(store.Read(), records, "the in file's whole records were not read after a swap");
        for (const auto& record : records) store.Push(record);
        store.ClearOut();
        store.FlushBuffers();
        if (!store.Swap()) fuzz::Fail("the second swap was refused");
        Expect(store.Read(), records, "pushed events did not read back");
    }
    // Started again over what the store left, nothing is cut: every file holds whole records.
    EventStore reopened(folder);
    Expect(reopened.Read(), records, "the out file changed between two starts");
    return 0;
}
