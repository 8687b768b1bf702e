#include <gtest/gtest.h>

#include <algorithm>

#include "datalake/event_store.h"
#include "tests/datalake/fixture.h"

namespace {

using dltest::Client;
using dltest::TlsServer;
using VexmoorDL::EventStore;
using VexmoorDL::GameEventVDL;
using VexmoorDL::Value;

void Record(VexmoorDL::VDL& vdl, int from, int to) {
    for (int i = from; i <= to; ++i) {
        GameEventVDL e("step");
        e.AddParam("order", Value(std::int32_t{i}));
        vdl.RecordEvent(e).Run();
    }
}

/// Runs one upload to its end.
bool UploadOnce(Client& c) {
    auto& vdl = c.Vdl();
    if (!c.StepUntil([&] { return !vdl.IsUploading(); })) return false;
    vdl.Upload();
    return c.StepUntil([&] { return !vdl.IsUploading(); });
}

TEST(DataLakeDelivery, EveryEventArrivesInOrderThrough500sTimeoutsRefusalsAndRestarts) {
    TlsServer server;
    Client c(server.CertificatePath());
    // A start is over once its own configuration request has been answered: one still on its way
    // could take an answer planned for an upload. Requests of the run before the restart (the
    // stalled upload) can still reach the server's count, so the count of all requests does not tell.
    auto configurations = [&] {
        const auto requests = server.Requests();
        return std::count_if(requests.begin(), requests.end(), [](const auto& r) { return r.path == "/engage"; });
    };
    auto start = [&] {
        auto& vdl = c.Vdl();
        vdl.GetSettings().HttpRequestCollectTimeoutSeconds = 1;
        const auto before = configurations();
        vdl.StartSDK(c.Configuration(server.Url()));
        ASSERT_TRUE(c.StepUntil([&] { return !vdl.IsUploading() && configurations() > before; }));
    };
    start();
    Record(c.Vdl(), 1, 5);
    server.Plan({500});
    ASSERT_TRUE(UploadOnce(c));
    Record(c.Vdl(), 6, 8);
    server.Plan({-1});  // the answer never comes in time
    ASSERT_TRUE(UploadOnce(c));
    const std::string collect = c.Vdl().CollectURL();
    c.Vdl().CollectURL("https://127.0.0.1:1/collect");  // nothing listens there
    ASSERT_TRUE(UploadOnce(c));
    c.Vdl().CollectURL(collect);
    Record(c.Vdl(), 9, 10);

    c.Restart();
    start();
    ASSERT_TRUE(UploadOnce(c));  // the batch of 1 to 8 (and the default events), kept through all that
    ASSERT_TRUE(UploadOnce(c));  // 9 and 10, recorded before the restart
    Record(c.Vdl(), 11, 11);
    server.Plan({400});
    ASSERT_TRUE(UploadOnce(c));  // rejected: only this batch goes
    Record(c.Vdl(), 12, 13);
    ASSERT_TRUE(UploadOnce(c));

    std::vector<std::string> expected;
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13}) expected.push_back(std::to_string(i));
    EXPECT_EQ(dltest::UploadedOrders(server.Requests()), expected);
}

TEST(DataLakeDelivery, WithRetriesAFailingPostIsTriedAgainAfterTheDelay) {
    TlsServer server;
    Client c(server.CertificatePath());
    auto& vdl = c.Vdl();
    vdl.GetSettings().HttpRequestMaxRetries = 3;
    ASSERT_TRUE(c.StartAndSettle(server.Url()));
    server.Plan({503, 503, 503});
    vdl.Upload();
    ASSERT_TRUE(c.StepUntil([&] { return !vdl.IsUploading(); }));
    EXPECT_EQ(server.Count(), 4u);  // the configuration request and three posts
    EXPECT_TRUE(c.t.log.Contains("Event upload failed - try again later."));
}

TEST(DataLakeDelivery, ACollectEndpointThatStaysDownIsToldOfOnceAndCountedWhenItIsBack) {
    TlsServer server;
    Client c(server.CertificatePath());
    auto& vdl = c.Vdl();
    ASSERT_TRUE(c.StartAndSettle(server.Url()));
    Record(vdl, 1, 1);
    server.Plan({500, 503, 500});
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(UploadOnce(c));
    std::vector<std::string> warnings;
    for (const auto& line : c.t.log.Lines(base::LogLevel::Warning)) {
        if (const auto at = line.find("Event upload failed"); at != std::string::npos) warnings.push_back(line.substr(at));
    }
    EXPECT_EQ(warnings, (std::vector<std::string>{"Event upload failed - try again later.",
                                                  "Event upload failed - try again later. (2 more times)"}));
    EXPECT_EQ(dltest::UploadedOrders(server.Requests()), std::vector<std::string>{"1"});
}

/// The "order" parameters of the whole records in the first `cut` bytes of an event file.
std::vector<std::string> OrdersBefore(const std::string& file, std::size_t cut) {
    std::vector<std::string> orders;
    std::size_t at = 0;
    while (at + 4 <= cut) {
        std::uint32_t length = 0;
        for (int i = 0; i < 4; ++i) length |= static_cast<std::uint32_t>(static_cast<unsigned char>(file[at + i])) << (8 * i);
        if (at + 4 + length > cut) break;
        const auto record = base::Json::Parse(file.substr(at + 4, length));
        const base::Json* params = record ? record->Find("eventParams") : nullptr;
        if (params && params->Find("order")) orders.push_back(std::to_string(params->Find("order")->AsInt()));
        at += 4 + length;
    }
    return orders;
}

TEST(DataLakeDelivery, AnEventFileCutAnywhereStillStartsAndUploadsEveryWholeRecordBeforeTheCut) {
    TlsServer server;
    Client c(server.CertificatePath());
    const std::string folder = c.t.files.PersistentDataPath() + "/vdlsdk/events/";
    auto start = [&] {
        auto& vdl = c.Vdl();
        vdl.StartSDK(c.Configuration(server.Url()));
        ASSERT_TRUE(c.StepUntil([&] { return !vdl.IsUploading() && server.Count() >= 1; }));
    };
    start();
    ASSERT_TRUE(UploadOnce(c));  // the default events go first, so the file holds only ours
    Record(c.Vdl(), 1, 4);
    c.t.Step(2);  // written at the frame's end
    std::string whole;
    c.Restart([&] {
        for (const char* name : {"A", "B"}) {
            const auto bytes = c.t.files.ReadFile(folder + name);
            if (bytes && bytes->size() > whole.size()) whole = *bytes;
        }
    });
    ASSERT_EQ(OrdersBefore(whole, whole.size()), (std::vector<std::string>{"1", "2", "3", "4"}));
    // Every cut: each byte of the last record and of the length before it, and a stride through the rest.
    std::vector<std::size_t> cuts;
    for (std::size_t cut = 0; cut <= whole.size(); cut += cut + 40 < whole.size() ? 13 : 1) cuts.push_back(cut);
    for (const std::size_t cut : cuts) {
        SCOPED_TRACE("cut at " + std::to_string(cut) + " of " + std::to_string(whole.size()));
        const std::size_t seen = server.Requests().size();
        c.Restart([&] {
            c.t.files.Remove(folder);
            c.t.files.Put("data/vdlsdk/events/A", whole.substr(0, cut));
            c.t.files.Put("data/vdlsdk/events/B", "");
            // Whichever of the two the store takes for its "in" file, the cut one is read.
        });
        start();
        ASSERT_TRUE(UploadOnce(c));
        const auto requests = server.Requests();
        const std::vector<dltest::Seen> since(requests.begin() + static_cast<std::ptrdiff_t>(seen), requests.end());
        EXPECT_EQ(dltest::UploadedOrders(since), OrdersBefore(whole, cut));
    }
}

/// The bytes of a store's "in" file after pushing these events.
std::string FileOf(test::TestApp& t, const std::vector<std::string>& events, const std::string& folder) {
    {
        EventStore store(folder);
        for (const auto& e : events) EXPECT_TRUE(store.Push(e));
        store.FlushBuffers();
    }
    auto bytes = t.files.ReadFile(folder + "A");
    t.files.Remove(folder);
    return bytes.value_or("");
}

TEST(DataLakeEventStore, AFileCutAtAnyByteKeepsEveryWholeRecordBeforeTheCut) {
    test::TestApp t;
    const std::string folder = t.files.PersistentDataPath() + "/vdlsdk/events/";
    const std::vector<std::string> events{"{\"eventName\":\"a\"}", "{\"eventName\":\"bb\"}", "{\"eventName\":\"ccc\"}"};
    const std::string whole = FileOf(t, events, folder);
    std::vector<std::size_t> ends;
    std::size_t at = 0;
    for (const auto& e : events) ends.push_back(at += 4 + e.size());
    for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
        for (const bool asOut : {false, true}) {
            SCOPED_TRACE("cut at " + std::to_string(cut) + (asOut ? " of the out file" : " of the in file"));
            engine::Prefs::DeleteAll();
            t.files.Put("data/vdlsdk/events/A", asOut ? "" : whole.substr(0, cut));
            t.files.Put("data/vdlsdk/events/B", asOut ? whole.substr(0, cut) : "");
            std::vector<std::string> expected;
            for (std::size_t i = 0; i < events.size(); ++i) {
                if (ends[i] <= cut) expected.push_back(events[i]);
            }
            EventStore store(folder);
            ASSERT_TRUE(store.IsInitialised());
            ASSERT_TRUE(store.Push("{\"eventName\":\"later\"}"));
            if (!asOut) {
                expected.push_back("{\"eventName\":\"later\"}");
                ASSERT_TRUE(store.Swap());
            }
            EXPECT_EQ(store.Read(), expected);
            EXPECT_EQ(store.Read(), expected);  // read again: the good records stay until cleared
            store.ClearOut();
            if (asOut) {
                ASSERT_TRUE(store.Swap());
                EXPECT_EQ(store.Read(), std::vector<std::string>{"{\"eventName\":\"later\"}"});
            }
        }
    }
}

// The stored names are read from the preferences file; only the store's own two are taken.
TEST(DataLakeEventStore, StoredNamesOtherThanItsOwnTwoAreIgnored) {
    test::TestApp t;
    const std::string folder = t.files.PersistentDataPath() + "/vdlsdk/events/";
    t.files.Put("data/save.json", "{\"kept\": true}");
    for (const auto& [in, out] : {std::pair{"../../save.json", "B"}, std::pair{"A", "/tmp/x"}, std::pair{"B", "B"}}) {
        engine::Prefs::SetString(EventStore::PF_KEY_IN_FILE, in);
        engine::Prefs::SetString(EventStore::PF_KEY_OUT_FILE, out);
        EventStore store(folder);
        ASSERT_TRUE(store.Push("{\"eventName\":\"a\"}"));
        store.FlushBuffers();
        EXPECT_EQ(engine::Prefs::GetString(EventStore::PF_KEY_IN_FILE), "A") << in;
        EXPECT_EQ(engine::Prefs::GetString(EventStore::PF_KEY_OUT_FILE), "B") << out;
        EXPECT_EQ(t.files.ReadFile(t.files.PersistentDataPath() + "/save.json"), "{\"kept\": true}") << in;
    }
}

TEST(DataLakeEventStore, SizeLimitsAndRolesFollowTheStoredNames) {
    test::TestApp t;
    const std::string folder = t.files.PersistentDataPath() + "/vdlsdk/events/";
    EventStore store(folder);
    EXPECT_FALSE(store.Push(std::string(1048573, 'x')));  // would not read back
    EXPECT_TRUE(store.Push(std::string(1048572, 'x')));
    EXPECT_FALSE(store.Push("y"));
    EXPECT_TRUE(store.Swap());
    EXPECT_EQ(engine::Prefs::GetString("VDLSDK_EVENT_IN_FILE"), "B");
    EXPECT_EQ(engine::Prefs::GetString("VDLSDK_EVENT_OUT_FILE"), "A");
    EXPECT_FALSE(store.Swap());  // the out file still holds its batch
    EXPECT_TRUE(store.Push("y"));
    store.ClearOut();
    EXPECT_TRUE(store.Swap());
    EXPECT_EQ(store.Read(), std::vector<std::string>{"y"});
    EXPECT_EQ(engine::Prefs::GetString("VDLSDK_EVENT_IN_FILE"), "A");
}

}  // namespace
