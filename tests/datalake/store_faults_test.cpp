#include <gtest/gtest.h>

#include "base/json.h"
#include "datalake/event_store.h"
#include "engine/prefs/prefs.h"
#include "tests/support/test_app.h"

namespace {

using VexmoorDL::EventStore;

/// A disk that stops taking writes for a while, from a chosen write after it is armed on: appends,
/// whole-file writes, renames and removals all count. A failing append either writes nothing or lands half of its bytes
/// before it fails, as a disk that fills up does.
class FailingDisk : public platform::IFileSystem {
public:
    enum class Mode { Fails, Shortens };
    FailingDisk(test::TempFiles& inner, int from, Mode mode) : inner(inner), from(from), mode(mode) {}

    static constexpr int kFailingWrites = 3;
    bool armed = false;
    bool hit = false;  // the failing writes came

    std::string PersistentDataPath() override { return inner.PersistentDataPath(); }
    std::string TemporaryCachePath() override { return inner.TemporaryCachePath(); }
    std::string AssetPath() override { return inner.AssetPath(); }
    std::optional<std::string> ReadFile(const std::string& path) override { return inner.ReadFile(path); }
    bool WriteFileAtomic(const std::string& path, const std::string& bytes) override {
        return !Fails() && inner.WriteFileAtomic(path, bytes);
    }
    bool AppendFile(const std::string& path, const std::string& bytes) override {
        if (!Fails()) return inner.AppendFile(path, bytes);
        if (mode == Mode::Shortens) inner.AppendFile(path, bytes.substr(0, bytes.size() / 2));
        return false;
    }
    bool Exists(const std::string& path) override { return inner.Exists(path); }
    bool IsDirectory(const std::string& path) override { return inner.IsDirectory(path); }
    bool Remove(const std::string& path) override { return !Fails() && inner.Remove(path); }
    bool Rename(const std::string& a, const std::string& b) override { return !Fails() && inner.Rename(a, b); }
    bool CreateDirectories(const std::string& path) override { return inner.CreateDirectories(path); }
    std::vector<std::string> List(const std::string& path) override { return inner.List(path); }
    std::optional<std::int64_t> FileSize(const std::string& path) override { return inner.FileSize(path); }

private:
    bool Fails() {
        if (!armed) return false;
        ++writes;
        const bool fails = from > 0 && writes >= from && writes < from + kFailingWrites;
        hit = hit || fails;
        return fails;
    }

    test::TempFiles& inner;
    const int from;
    const Mode mode;
    int writes = 0;
};

std::string Event(int order) { return "{\"eventName\":\"step\",\"order\":" + std::to_string(order) + "}"; }

/// Plays pushes, flushes and uploads over the store until every event is delivered, and returns the
/// orders of what was delivered, in delivery order. An upload that reads a record that is not whole
/// JSON delivers -1 for it.
std::vector<int> PlayUploads(EventStore& store, int events) {
    std::vector<int> delivered;
    int pushed = 0;
    for (int round = 0; round < 40 && static_cast<int>(delivered.size()) < events; ++round) {
        for (int i = 0; i < 2 && pushed < events; ++i) EXPECT_TRUE(store.Push(Event(++pushed)));
        store.FlushBuffers();
        store.Swap();
        const auto batch = store.Read();
        if (!batch || batch->empty()) continue;
        for (const auto& record : *batch) {
            const auto json = base::Json::Parse(record);
            const base::Json* order = json ? json->Find("order") : nullptr;
            delivered.push_back(order ? static_cast<int>(order->AsInt()) : -1);
        }
        store.ClearOut();
    }
    return delivered;
}

TEST(DataLakeEventStore, UnderADiskThatFailsOrShortensEachWriteInTurnEveryRecordIsDeliveredOnceAndWhole) {
    constexpr int kEvents = 9;
    std::vector<int> expected;
    for (int i = 1; i <= kEvents; ++i) expected.push_back(i);
    for (const auto mode : {FailingDisk::Mode::Fails, FailingDisk::Mode::Shortens}) {
        // From the first write on, then from the second, until a run goes by without meeting a fault.
        for (int from = 1;; ++from) {
            SCOPED_TRACE(testing::Message() << (mode == FailingDisk::Mode::Fails ? "failing" : "shortened")
                                            << " writes from write " << from);
            FailingDisk* disk = nullptr;
            test::TestAppOptions options;
            options.wrapFiles = [&](test::TempFiles& files) {
                auto wrapped = std::make_unique<FailingDisk>(files, from, mode);
                disk = wrapped.get();
                return wrapped;
            };
            test::TestApp t(options);
            const std::string folder = t.files.PersistentDataPath() + "/vdlsdk/events/";
            EventStore store(folder);
            ASSERT_TRUE(store.IsInitialised());
            disk->armed = true;
            EXPECT_EQ(PlayUploads(store, kEvents), expected);
            disk->armed = false;
            ASSERT_TRUE(store.Push(Event(kEvents + 1)));
            store.FlushBuffers();

            // Told once when writing stops working and once when it works again.
            int stopped = 0, again = 0;
            for (const auto& line : t.log.Lines(base::LogLevel::Warning)) {
                stopped += line.find("Event Store cannot write") != std::string::npos;
                again += line.find("Event Store writes to") != std::string::npos;
            }
            EXPECT_LE(stopped, 1);
            EXPECT_EQ(again, stopped);
            if (!disk->hit) break;
        }
    }
}

TEST(DataLakeEventStore, TheRolesReachTheDiskWhenTheFilesSwap) {
    test::TestApp t;
    EventStore store(t.files.PersistentDataPath() + "/vdlsdk/events/");
    ASSERT_TRUE(store.Push(Event(1)));
    ASSERT_TRUE(store.Swap());
    const auto text = t.files.ReadFile(t.files.PersistentDataPath() + "/prefs.json");
    ASSERT_TRUE(text.has_value());
    const auto doc = base::Json::Parse(*text);
    ASSERT_TRUE(doc.has_value());
    std::string in, out;
    for (const auto& [group, members] : doc->Members()) {
        if (const auto* v = members.Find("VDLSDK_EVENT_IN_FILE")) in = v->AsString();
        if (const auto* v = members.Find("VDLSDK_EVENT_OUT_FILE")) out = v->AsString();
    }
    EXPECT_EQ(in, "B");
    EXPECT_EQ(out, "A");
}

}  // namespace
