/*
 * Exercises the data lake client from its small conversions up to whole sessions. The conversion
 * tests call static functions with plain values. The record, cache and counts tests need a
 * TestApp, because they work on its files, clock or preferences. The session and image tests run a
 * full Client against a local TLS server: they start work, step frames until a condition holds,
 * then look at the server's requests, the log or the stored events. Time moves in these tests by
 * adding to the test clock, so limits of minutes or hours cost no waiting.
 */
#include <gtest/gtest.h>

#include "datalake/orientation_change.h"

#include "base/json.h"
#include "datalake/client_info.h"
#include "datalake/engage.h"
#include "datalake/image_message_store.h"
#include "tests/datalake/fixture.h"

namespace {

using dltest::Client;
using VexmoorDL::EngageCache;
using VexmoorDL::GameEventVDL;
using VexmoorDL::ProductVDL;
using VexmoorDL::TransactionVDL;
using VexmoorDL::Value;
using VexmoorDL::VDLImpl;
using VexmoorDL::ImageMessageStore;

// A cast to a reference throws std::bad_cast when the current delegate is of another type, so a
// test stops here instead of going on with a null pointer.
VDLImpl& Impl(VexmoorDL::VDL& vdl) { return dynamic_cast<VDLImpl&>(*vdl.Delegated()); }

/// The stored events of the client's "in" file.
std::vector<std::string> Stored(Client& c) {
    auto& vdl = c.Vdl();
    // The order matters: pending events must reach the "in" file before the swap, and a swap is
    // refused while the "out" file still holds a batch, so that one is cleared first. After this
    // call any batch that waited for upload is gone, and the events returned sit in the "out"
    // file.
    vdl.Delegated()->FlushPending();
    auto* store = Impl(vdl).GetEventStore();
    store->ClearOut();
    store->Swap();
    return store->Read().value_or(std::vector<std::string>{});
}

TEST(DataLakeMoney, PricesConvertExactlyToMinorUnits) {
    test::TestApp t;
    // The old application is released before the new one is built; a plain assignment would
    // construct the second while the first still exists.
    t.app.reset();
    t.app = std::make_unique<engine::Application>(t.platform);
    engine::InstallEngineSystems(*t.app, {GLYPHWEAVE_SOURCE_ASSETS});
    struct Row {
        const char* code;
        const char* amount;
        std::int32_t minor;
    };
    // The amounts are ones that binary floating point gets wrong: 0.29 * 100 is 28.999999999999996
    // as a double and would be cut to 28. The number of decimals comes from the currency: USD
    // 19.99 gives 1999, KWD 1.5 gives 1500 with three decimals, and JPY 2.99 gives 2, as the yen
    // has none and the rest is dropped, not rounded. A code that is not in the table gives 0.
    for (const Row& row : {Row{"USD", "0.29", 29}, Row{"USD", "1.13", 113}, Row{"EUR", "4.35", 435},
                           Row{"USD", "19.99", 1999}, Row{"USD", "0.99", 99}, Row{"JPY", "120", 120},
                           Row{"JPY", "2.99", 2}, Row{"KWD", "1.5", 1500}, Row{"XXX1", "5", 0}}) {
        const auto amount = base::Decimal::Parse(row.amount);
        EXPECT_EQ(ProductVDL::ConvertCurrency(row.code, *amount), row.minor) << row.code << " " << row.amount;
        // The adapter reads prices at single precision: the same amounts come out.
        const auto fromFloat = base::Decimal::FromFloat(std::stof(row.amount));
        EXPECT_EQ(ProductVDL::ConvertCurrency(row.code, *fromFloat), row.minor) << row.code << " " << row.amount;
    }
    EXPECT_GT(ProductVDL::ISO4217().size(), 150u);
    // In cents this is 3,000,000,000, above the 2,147,483,647 that a 32-bit amount can hold, so
    // the conversion throws instead of wrapping round.
    EXPECT_THROW(ProductVDL::ConvertCurrency("USD", *base::Decimal::Parse("30000000")), std::overflow_error);
}

TEST(DataLakeRecords, ProductsAndTransactionsKeepTheirShapeAndRefuseEmptyFields) {
    test::TestApp t;
    ProductVDL received;
    received.AddItem("coins_100", "item", std::string_view("shop"), 1).AddItem("hint", "booster", std::nullopt, 2);
    ProductVDL spent;
    spent.SetRealCurrency("USD", 199);
    TransactionVDL purchase("coins_100", "PURCHASE", received, spent);
    purchase.SetServer("GOOGLE").SetProductId("coins_100");
    // The whole text is compared, so the order of the keys is part of the contract: fields appear
    // in the order they were set. A placement of nullopt is written as null and its key stays.
    EXPECT_EQ(VexmoorDL::ToJson(*purchase.Parameters().AsDictionary()),
              R"({"transactionName":"coins_100","transactionType":"PURCHASE","productsReceived":{"items":[)"
              R"({"item":{"itemName":"coins_100","itemType":"item","pr_placement":"shop","itemAmount":1}},)"
              R"({"item":{"itemName":"hint","itemType":"booster","pr_placement":null,"itemAmount":2}}]},)"
              R"("productsSpent":{"realCurrency":{"realCurrencyType":"USD","realCurrencyAmount":199}},)"
              R"("transactionServer":"GOOGLE","productID":"coins_100"})");
    // An empty type, receipt or event name is refused at the call that passes it, before a record
    // with a blank field could be sent.
    EXPECT_THROW(TransactionVDL("x", "", received, spent), std::invalid_argument);
    EXPECT_THROW(purchase.SetReceipt(""), std::invalid_argument);
    EXPECT_THROW(GameEventVDL(""), std::invalid_argument);
    GameEventVDL dated("d");
    dated.AddParam("at", *base::DateTime::Create(2024, 1, 2, 3, 4, 5, 6));
    // Milliseconds are padded to three digits: 6 becomes .006.
    EXPECT_EQ(dated.Parameters().GetParam("at")->Text(), "2024-01-02 03:04:05.006");
}

TEST(DataLakeEngageCache, ExpiredClearedAndDamagedEntriesDoNotComeBack) {
    test::TestApp t;
    VexmoorDL::Settings settings;
    const std::string folder = t.files.TemporaryCachePath() + "/vdl/engagements/";
    {
        // The block ends this cache before the folder is listed, and the next block builds another
        // one, so what is found there has come from the files.
        EngageCache cache(settings);
        cache.Put("config", "internal", "{\"a\":1}");
        cache.Put("../../escape", "engagement", "{\"b\":2}");
        cache.Save();
    }
    const auto names = t.files.List(folder);
    // A decision point's name becomes part of a file name, so its leading dot and its slashes are
    // escaped: "../../escape" turns into one plain name inside the folder and cannot climb out of
    // it. The part after the @ keeps answers of different kinds apart.
    EXPECT_EQ(names, (std::vector<std::string>{"%2E.%2F..%2Fescape@engagement", "config@internal", "times"}));
    EXPECT_FALSE(t.files.Exists(t.files.TemporaryCachePath() + "/escape@engagement"));
    // A damaged index line is skipped; the others still read.
    auto index = t.files.ReadFile(folder + "times").value_or("");
    t.files.WriteFileAtomic(folder + "times", index + "garbage\nkey notanumber\n\n");
    {
        EngageCache cache(settings);
        EXPECT_EQ(cache.Get("../../escape", "engagement"), std::optional<std::string>("{\"b\":2}"));
        // The wall clock moves on by 43200 seconds, twelve hours, while the cache is open. The
        // entry it would have returned a moment ago is now refused, so age is judged at the time
        // of the Get and not just at loading.
        t.clock.wallMillis += 43200LL * 1000;  // both answers are now too old
        EXPECT_EQ(cache.Get("config", "internal"), std::nullopt);
    }
    EXPECT_FALSE(t.files.Exists(folder + "config@internal"));
    {
        // A third cache over the same files shows that the expired answer stays gone. Clear must
        // then remove the answer just put as well as the older one, leaving only the index file.
        EngageCache cache(settings);
        EXPECT_EQ(cache.Get("config", "internal"), std::nullopt);
        cache.Put("shop", "engagement", "{}");
        cache.Clear();
    }
    EXPECT_EQ(t.files.List(folder), std::vector<std::string>{"times"});
    EngageCache fresh(settings);
    EXPECT_EQ(fresh.Get("../../escape", "engagement"), std::nullopt);
}

TEST(DataLakeImages, OnlyAPlainFileNameOfTheUrlNamesAFile) {
    using VexmoorDL::ImageMessageStore;
    EXPECT_EQ(ImageMessageStore::GetName("https://cdn.test/a/b/banner.png?x=1"), "banner.png");
    // Encoded names must not slip past the check: %2E%2E stands for "..", and ..%2Fsecret would
    // hold a slash once decoded. Both give an empty name, the same result as a URL with no file
    // part.
    EXPECT_EQ(ImageMessageStore::GetName("https://cdn.test/a/%2E%2E"), "");
    EXPECT_EQ(ImageMessageStore::GetName("https://cdn.test/a/..%2Fsecret"), "");
    EXPECT_EQ(ImageMessageStore::GetName("https://cdn.test/"), "");
    EXPECT_EQ(ImageMessageStore::GetName("https://cdn.test"), "");
}

TEST(DataLakeImages, AUrlWithoutAFileNameFailsAndTwoUrlsOfOneNameAreFetchedOnce) {
    dltest::TlsServer server;
    Client c(server.CertificatePath());
    auto& vdl = c.Vdl();
    auto store = vdl.GetImageMessageStore();
    std::optional<std::string> failure;
    bool succeeded = false;
    // A URL that ends in a slash names no file, so the prefetch has to end through the failure
    // callback; waiting for either callback keeps a wrong success from looking like a time-out.
    vdl.StartRoutine(ImageMessageStore::Prefetch(store, [&] { succeeded = true; },
                                                 [&](const std::string& e) { failure = e; }, {server.Url() + "/"}));
    ASSERT_TRUE(c.StepUntil([&] { return failure.has_value() || succeeded; }));
    EXPECT_TRUE(failure.has_value());
    EXPECT_FALSE(succeeded);

    failure.reset();
    vdl.StartRoutine(ImageMessageStore::Prefetch(store, [&] { succeeded = true; },
                                                 [&](const std::string& e) { failure = e; },
                                                 {server.Url() + "/a/pic.png", server.Url() + "/b/pic.png"}));
    ASSERT_TRUE(c.StepUntil([&] { return failure.has_value() || succeeded; }));
    EXPECT_TRUE(succeeded) << failure.value_or("");
    std::size_t gets = 0;
    // Images are held by file name, not by full URL. Once /a/pic.png is stored, /b/pic.png counts
    // as present, so one GET serves both and Has answers true for the second URL. Images that
    // differ therefore need different file names.
    for (const auto& r : server.Requests()) gets += r.method == "GET" ? 1 : 0;
    EXPECT_EQ(gets, 1u);
    EXPECT_TRUE(store->Has(server.Url() + "/b/pic.png"));
}

TEST(DataLakeImages, APrefetchHoldsItsStoreWhenTheClientLetsGoOfItMidway) {
    dltest::TlsServer server;
    Client c(server.CertificatePath());
    auto& vdl = c.Vdl();
    vdl.GetSettings().MaxConcurrentImageCacheFetches = 1;  // it waits between fetches
    bool ended = false;
    // A weak pointer lets the test watch the store's lifetime without prolonging it. The shared
    // pointer handed to Prefetch is a temporary, so after ForgetMe the routine's own copy is what
    // keeps the store alive.
    const std::weak_ptr<ImageMessageStore> store = vdl.GetImageMessageStore();
    vdl.StartRoutine(ImageMessageStore::Prefetch(
        vdl.GetImageMessageStore(), [&] { ended = true; }, [&](const std::string&) { ended = true; },
        {server.Url() + "/a.png", server.Url() + "/b.png", server.Url() + "/c.png", server.Url() + "/d.png"}));
    // The case is worth something only if the prefetch is still under way when the client lets go
    // of the store.
    ASSERT_FALSE(ended);
    vdl.ForgetMe();  // the tracking client and its store make way for the one that tracks nothing
    EXPECT_FALSE(store.expired()) << "the running prefetch still holds it";
    ASSERT_TRUE(c.StepUntil([&] { return ended; }));
    // The callback is called from within the routine, which may still hold its store at that
    // moment; one more frame lets it finish and drop the reference.
    c.t.Step();
    EXPECT_TRUE(store.expired());
}

TEST(DataLakeClient, AResumeOfAStoppedClientBeginsNoSessionAndThrowsNothing) {
    dltest::TlsServer server;
    Client c(server.CertificatePath());
    auto& vdl = c.Vdl();
    // StartSDK has not been called here. The resume arrives once through the application and once
    // directly, and neither may open a session.
    EXPECT_NO_THROW(c.t.app->SetPaused(false));
    EXPECT_NO_THROW(vdl.OnPauseChanged(false));
    EXPECT_EQ(c.tervane.sessions, 0);
    EXPECT_FALSE(vdl.SessionID.has_value());
}

TEST(DataLakeClient, SessionsTimeOutAfterMoreThanTheLimitAndDefaultEventsGoOnce) {
    dltest::TlsServer server;
    Client c(server.CertificatePath());
    auto& vdl = c.Vdl();
    vdl.StartSDK(c.Configuration(server.Url()));
    // The default events of a start bring EventNumber to 3, so reaching it shows they have been
    // recorded.
    ASSERT_TRUE(c.StepUntil([&] { return vdl.EventNumber >= 3; }));
    EXPECT_EQ(engine::Prefs::GetString("VDLSDK_USER_ID"), "tervane-user");
    c.t.app->SetPaused(true);
    // The two pauses lie on either side of the limit: after 299 seconds the old session goes on,
    // after 301 seconds a new one begins. The clock is moved while the application is paused, so
    // the time counts as time away.
    c.t.clock.wallMillis += 299 * 1000;
    c.t.app->SetPaused(false);
    EXPECT_EQ(c.tervane.sessions, 1);
    c.t.app->SetPaused(true);
    c.t.clock.wallMillis += 301 * 1000;
    c.t.app->SetPaused(false);
    EXPECT_EQ(c.tervane.sessions, 2);
    EXPECT_EQ(vdl.SessionID, std::optional<std::string>("session-2"));
    ASSERT_TRUE(c.StepUntil([&] { return server.Count() >= 2; }));
    // The extra second gives unwanted default events time to appear before the count is compared.
    c.StepSeconds(1);
    EXPECT_EQ(vdl.EventNumber, 3);  // a second session of one start sends no default events
}

TEST(DataLakeClient, TheUnappliedConfigurationHandlerBuildsRulesThatWatchTransactions) {
    dltest::TlsServer server;
    Client c(server.CertificatePath());
    auto& vdl = c.Vdl();
    vdl.StartSDK(c.Configuration(server.Url()));
    ASSERT_TRUE(c.StepUntil([&] { return vdl.EventNumber >= 3; }));
    // A condition is a list in postfix order: parameter, value, operator. The rule of campaign 7
    // thus reads transactionType equal to "PURCHASE". The second trigger is malformed on purpose,
    // and the third names a parameter that the transaction does not have.
    const auto answer = base::Json::Parse(R"({"parameters":{"eventsWhitelist":[],"triggers":[
        {"eventName":"transaction","campaignID":7,"variantID":70,"priority":1,
         "condition":[{"p":"transactionType"},{"s":"PURCHASE"},{"o":"equal to"}],
         "response":{"parameters":{"reward":"coins"}}},
        {"eventName":"transaction","campaignID":9,"condition":{"not":"a list"}},
        {"eventName":"transaction","campaignID":8,"variantID":80,"priority":5,"condition":[{"p":"nope"},{"i":1},{"o":"equal to"}]}]}})");
    bool configured = false;
    vdl.OnSessionConfigured.Subscribe(&vdl, [&](bool) { configured = true; });
    Impl(vdl).HandleSessionConfiguration(*VexmoorDL::FromJson(*answer).Get<VexmoorDL::MapPtr>());
    EXPECT_TRUE(configured);
    EXPECT_TRUE(c.t.log.Contains("Skipping trigger 1 of the configuration: a trigger's condition is not a list"));
    // One bad trigger costs only itself: of the three, two remain. The log counts from zero, so
    // "trigger 1" is the second one.
    ASSERT_EQ(Impl(vdl).EventTriggers().at("transaction").size(), 2u);
    EXPECT_EQ(Impl(vdl).EventTriggers().at("transaction").front()->GetCampaignId(), 8);  // higher priority first
    ProductVDL received, spent;
    received.AddItem("coins_100", "item", std::string_view("shop"), 1);
    spent.SetRealCurrency("USD", 99);
    TransactionVDL purchase("coins_100", "PURCHASE", received, spent);
    std::optional<std::string> reward;
    // Rules are tried by priority. Campaign 8 comes first with priority 5, but its parameter
    // "nope" is missing, which is logged and counts as no match. Campaign 7 with priority 1 then
    // matches, and its reward "coins" reaches the handler.
    auto action = vdl.RecordEvent(purchase);
    action.Add(std::make_shared<VexmoorDL::GameParametersHandler>([&](const VexmoorDL::MapPtr& p) {
        // An empty string marks a handler that ran without finding a reward, while nullopt means
        // that it never ran.
        reward = p->Find("reward") ? p->Find("reward")->Text() : "";
    }));
    action.Run();
    EXPECT_EQ(reward, std::optional<std::string>("coins"));
    const auto stored = Stored(c);
    ASSERT_FALSE(stored.empty());
    // The triggered action is recorded as an event of its own after the transaction, so it is the
    // last one stored.
    EXPECT_NE(stored.back().find("\"vdlEventTriggeredAction\""), std::string::npos);
    EXPECT_TRUE(c.t.log.Contains("Failed to find nope in event params"));

    // An empty answer asks again later, with a growing wait.
    bool failed = false;
    vdl.OnSessionConfigurationFailed.Subscribe(&vdl, [&] { failed = true; });
    Impl(vdl).HandleSessionConfiguration(VexmoorDL::NewMap());
    EXPECT_TRUE(failed);
    EXPECT_TRUE(c.t.log.Contains("Scheduling retry of configuration request 1 of 5 in 5 seconds"));
}

TEST(DataLakeClient, ADamagedCountsFileIsSkippedLineByLine) {
    test::TestApp t;
    t.files.Put("cache/vdl/eventTrigger/counts", "70 3\nbroken\n80 x\n\n90 4\n");
    VexmoorDL::ExecutionCountManager counts;
    // Damaged lines do not end the reading: 90, which follows three of them, still has its count
    // of 4. The count "x" of 80 is no number, so 80 reads as 0.
    EXPECT_EQ(counts.GetExecutionCount(70), 3);
    EXPECT_EQ(counts.GetExecutionCount(80), 0);
    EXPECT_EQ(counts.GetExecutionCount(90), 4);
}

TEST(DataLakeClientInfo, DeviceFactsMapToTheDataLakesWords) {
    using VexmoorDL::ClientInfo;
    // Offsets come in minutes and are reported in whole hours: 330 minutes are five and a half
    // hours and give "+05".
    EXPECT_EQ(ClientInfo::TimezoneOffsetFor(330), "+05");
    EXPECT_EQ(ClientInfo::TimezoneOffsetFor(-180), "-03");
    EXPECT_EQ(ClientInfo::TimezoneOffsetFor(0), "+00");
    EXPECT_EQ(ClientInfo::DeviceNameFor("Amazon KFDOWI"), "Fire HD 8 (2017)");
    // The device model outweighs the reported platform here: an Amazon model turns Android into
    // FIREOS.
    EXPECT_EQ(ClientInfo::OperatingSystemFor("Android", "Android OS 9", "Amazon KFDOWI"), "FIREOS");
    EXPECT_EQ(ClientInfo::OperatingSystemFor("Linux", "Linux 6.1.0", "x86_64"), "LINUX");
    EXPECT_EQ(ClientInfo::OperatingSystemVersionFor("Linux 6.1.0-13"), "6.1.0");
    const int handheld = static_cast<int>(platform::DeviceKind::Handheld);
    EXPECT_EQ(ClientInfo::DeviceTypeFor("Android", handheld, "Pixel", false), "MOBILE_PHONE");
    EXPECT_EQ(ClientInfo::DeviceTypeFor("Android", handheld, "Pixel", true), "TABLET");
    // At 100 dots per inch the screen measures 3.6 by 4.8 inches, a diagonal of exactly 6.
    // Rounding in single precision must not lift it above that limit.
    EXPECT_FALSE(ClientInfo::ScreenSizeInchesFor(3.6f * 100, 4.8f * 100, 100) > 6.0f);
    EXPECT_EQ(ClientInfo::PlatformFor("Linux", false), "PC_CLIENT");
    EXPECT_EQ(ClientInfo::LanguageCodeFor("Norwegian"), "nn");
    // A language without an entry falls back to English.
    EXPECT_EQ(ClientInfo::LanguageCodeFor("Klingon"), "en");
    // Long device names are cut to 72 characters.
    EXPECT_EQ(ClientInfo::DeviceNameFor(std::string(80, 'm')), std::string(72, 'm'));
}

}  // namespace

namespace {

TEST(DataLakeOrientation, AChangeOfTheScreensShapeIsReportedOnce) {
    test::TestApp t;
    auto* watcher = engine::Object::Create("watcher")->AddComponent<VexmoorDL::OrientationChange>();
    int calls = 0;
    watcher->Init([&] { ++calls; });
    // Counting begins before these frames, so a call for the starting portrait shape would make
    // the total below two instead of one.
    t.Step(10);
    EXPECT_EQ(watcher->CurrentOrientation(), VexmoorDL::OrientationChange::Orientation::Portrait);
    t.renderer.width = 1920;
    t.renderer.height = 1080;
    t.StepSeconds(0.2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(watcher->CurrentOrientation(), VexmoorDL::OrientationChange::Orientation::Landscape);
    engine::Object::Destroy(&watcher->GetObject());
    // Frames go on after the watcher is destroyed, so anything it left running would show here.
    t.StepSeconds(0.2);
}

}  // namespace
