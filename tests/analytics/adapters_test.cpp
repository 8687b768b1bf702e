/*
 * Follows game events from the analytics service through the data-lake and metrics adapters to a
 * loopback HTTPS server, and checks what arrives there. Most tests make the server and the game,
 * call NameEndpoints, then StartWith, raise events on the service and step until the requests are
 * in. The data lake posts events in bulk as JSON, while metrics sends one GET per event with its
 * name in the query. Other tests cover purchases, missing settings, hosts that fail or hang,
 * stopping, test-farm devices and a destroyed client.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "analytics/datalake_adapter/vexmoor_data_lake_analytic_service_platform.h"
#include "analytics/metrics_adapter/vexmoor_metrics_analytic_service_platform.h"
#include "analytics/service/adapter_settings.h"
#include "datalake/network.h"
#include "datalake/vdl.h"
#include "tests/analytics/adapter_fixture.h"
#include "tests/support/hanging_server.h"

namespace Vexmoor::Analytics::Testing {
namespace {

// Neither record holds a configuration, so the adapters depend on the settings that NameEndpoints
// fills in.
constexpr const char* kDataLake = R"({"components": [{"type": "VexmoorDataLakeAnalyticServicePlatform"}]})";
constexpr const char* kMetrics = R"({"components": [{"type": "VexmoorMetricsAnalyticServicePlatform"}]})";

/// Points the adapters at the loopback server, as the settings file would.
void NameEndpoints(const test::TlsServer& server) {
    // Called before StartWith, so that the settings are in place when the service makes its
    // adapters.
    AdapterSettings& settings = AdapterSettings::Current();
    // Filled by position. The path must contain "collect" for UploadedEvents to count a post, and
    // the two keys differ so that a test can see which one was chosen.
    settings.dataLake = {server.Url() + "/collect", server.Url() + "/engage", "dev-key", "live-key", ""};
    settings.metricsHost = server.Host();
    settings.caFile = server.CertificatePath();
    // The data-lake client keeps its own CA file apart from the adapters' settings; the fixture's
    // destructor resets it.
    VexmoorDL::Network::SetCaFile(server.CertificatePath());
}

/// Starts the analytics service over the records of the named adapters ("DataLake", "Metrics"),
/// each holding its adapter alone.
void StartWith(AdapterGame& game, std::initializer_list<std::string> adapters) {
    std::vector<std::string> records;
    for (const std::string& adapter : adapters) {
        // Any name other than "DataLake" gets the metrics record.
        game.t.files.Put("assets/Analytics/" + adapter + ".json", adapter == "DataLake" ? kDataLake : kMetrics);
        records.push_back("Analytics/" + adapter);
    }
    game.Start(records);
}

// Returns the queries in order of arrival and still percent-encoded, so that the tests can check
// the encoding itself.
std::vector<std::string> MetricsQueries(const test::TlsServer& server) {
    std::vector<std::string> queries;
    for (const auto& request : server.Requests()) {
        if (request.method == "GET" && request.path == "/input") queries.push_back(request.query);
    }
    return queries;
}

// The event must have eventParams. The reference points into the event, which has to outlive it.
const base::Json& Params(const base::Json& event) { return *event.Find("eventParams"); }

TEST(AnalyticsAdapters, EventsReachABulkUploadAndTheMetricsEndpointWithTheirKinds) {
    test::TlsServer server;
    AdapterGame game;
    NameEndpoints(server);
    StartWith(game, {"DataLake", "Metrics"});
    ASSERT_EQ(game.service->Platforms().size(), 2u);
    EXPECT_TRUE(VexmoorDL::VDL::Instance()->HasStarted());
    EXPECT_EQ(VexmoorDL::VDL::Instance()->EnvironmentKey, "live-key");

    game.service->LevelCompleted(3, "grid", 120);
    const AnalyticsParameters custom{{"pr_word", std::string("loom")}, {"pr_letters", 4}};
    game.service->CustomEvent("vx_word_found", 2, &custom);

    // The word event is raised last, so the wait is for that one; the level event is then looked
    // up in the same uploads.
    ASSERT_TRUE(game.StepUntil([&] { return FindEvent(UploadedEvents(server), "vx_word_found") != nullptr; }));
    const auto events = UploadedEvents(server);
    const base::Json* level = FindEvent(events, "vx_level_completed");
    ASSERT_NE(level, nullptr);
    // The level must arrive as a JSON number, not as text, unlike the amount of a custom event
    // below.
    EXPECT_TRUE(Params(*level).Find("pr_level")->IsInt());
    EXPECT_EQ(Params(*level).Find("pr_level")->AsInt(), 3);
    EXPECT_EQ(Params(*level).Find("pr_level_score")->AsInt(), 120);
    EXPECT_TRUE(Params(*level).Find("pr_level_type")->IsString());
    const base::Json& word = Params(*FindEvent(events, "vx_word_found"));
    EXPECT_EQ(word.Find("pr_amount")->AsString(), "2");  // amounts are texts
    EXPECT_EQ(word.Find("pr_word")->AsString(), "loom");
    EXPECT_EQ(word.Find("pr_letters")->AsInt(), 4);

    // Metrics requests travel apart from the bulk upload, so they need a wait of their own.
    ASSERT_TRUE(game.StepUntil([&] { return MetricsQueries(server).size() >= 2; }));
    // Just the app id and the event name are sent: the score and the custom parameters must not
    // appear. The space in the app id becomes %20.
    EXPECT_EQ(MetricsQueries(server),
              (std::vector<std::string>{"appid=Glyphweave%20GooglePlay&eventid=vx_level_completed",
                                        "appid=Glyphweave%20GooglePlay&eventid=vx_word_found"}));
    EXPECT_EQ(game.t.log.Count(base::LogLevel::Error), 0);
}

TEST(AnalyticsAdapters, PurchasesBecomeTransactionsWhateverTheReceiptLooksLike) {
    test::TlsServer server;
    AdapterGame game;
    NameEndpoints(server);
    StartWith(game, {"DataLake"});

    // Payload is JSON written as text inside JSON, so reaching the signature takes a second parse.
    const std::string signedReceipt =
        R"({"Store": "GooglePlay", "Payload": "{\"json\": \"{}\", \"signature\": \"c2lnbmVk\"}"})";
    struct Case {
        const char* id;
        const char* type;
        const char* placement;
        const char* price;
        const char* currency;
        std::string receipt;
        const char* wantType;
        const char* wantPlacement;
        int wantMinor;
        const char* wantSignature;  // null: none sent
    };
    // Amounts are expected in minor units: 0.99 USD is 99, 1000 JPY stays 1000, and the price
    // "two" gives 0. An empty type and placement become "item" and "shop". The receipts range from
    // a signed one through broken text and a numeric payload to arrays nested 4000 deep; whatever
    // the receipt, the purchase must still be sent.
    const std::vector<Case> cases = {
        {"coins_1", "consumable", "Shop", "0.99", "USD", signedReceipt, "consumable", "Shop", 99, "c2lnbmVk"},
        {"coins_2", "", "", "1000", "JPY", signedReceipt, "item", "shop", 1000, "c2lnbmVk"},
        {"coins_3", "item", "Game", "4.99", "EUR", "not a receipt {", "item", "Game", 499, nullptr},
        {"coins_4", "item", "Game", "2.49", "USD", R"({"Payload": 7})", "item", "Game", 249, nullptr},
        {"coins_5", "item", "Game", "2.49", "USD", "", "item", "Game", 249, nullptr},
        {"coins_6", "item", "Game", "2.49", "USD", std::string(4000, '[') + std::string(4000, ']'), "item", "Game", 249,
         nullptr},
        {"coins_7", "item", "Game", "two", "USD", signedReceipt, "item", "Game", 0, "c2lnbmVk"},
    };
    // The argument order differs from the table's: currency and price come before the id.
    for (const Case& c : cases) game.service->PurchaseSuccess(c.currency, c.price, c.id, c.type, c.placement, c.receipt);

    const auto transactions = [&] {
        std::vector<base::Json> found;
        for (const auto& e : UploadedEvents(server)) {
            if (e.Find("eventName")->AsString() == "transaction") found.push_back(e);
        }
        return found;
    };
    ASSERT_TRUE(game.StepUntil([&] { return transactions().size() >= cases.size(); }));
    // A purchase reaches the data lake as a transaction instead of the plain event, not as well as
    // it.
    EXPECT_EQ(FindEvent(UploadedEvents(server), "vx_purchase_success"), nullptr);
    const auto sent = transactions();
    // Cases and transactions are paired by position, so the uploads must keep the order of the
    // purchases.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.id);
        const base::Json& p = Params(sent[i]);
        EXPECT_EQ(p.Find("transactionName")->AsString(), c.id);
        EXPECT_EQ(p.Find("transactionType")->AsString(), "PURCHASE");
        EXPECT_EQ(p.Find("transactionServer")->AsString(), "GOOGLE");
        EXPECT_EQ(p.Find("productID")->AsString(), c.id);
        const base::Json& item = *p.Find("productsReceived")->Find("items")->Items().at(0).Find("item");
        EXPECT_EQ(item.Find("itemType")->AsString(), c.wantType);
        EXPECT_EQ(item.Find("pr_placement")->AsString(), c.wantPlacement);
        EXPECT_EQ(item.Find("itemAmount")->AsInt(), 1);
        const base::Json* real = p.Find("productsSpent")->Find("realCurrency");
        EXPECT_EQ(real->Find("realCurrencyType")->AsString(), c.currency);
        EXPECT_EQ(real->Find("realCurrencyAmount")->AsInt(), c.wantMinor);
        const base::Json* signature = p.Find("transactionReceiptSignature");
        // A receipt without a readable signature must leave the field out, not send it empty.
        if (c.wantSignature) {
            ASSERT_NE(signature, nullptr);
            EXPECT_EQ(signature->AsString(), c.wantSignature);
        } else {
            EXPECT_EQ(signature, nullptr);
        }
        const base::Json* receipt = p.Find("transactionReceipt");
        // The receipt goes out unchanged even when it can't be parsed. A missing field compares as
        // empty text, so coins_5 passes whether the field is absent or empty.
        EXPECT_EQ(receipt ? receipt->AsString() : std::string(), c.receipt);
    }
}

TEST(AnalyticsAdapters, TheDataLakeStartsInTheTestersEnvironmentAndNotAtAllWithoutItsSettings) {
    struct Case {
        bool tester;
        const char* configuration;
        const char* wantKey;  // null: not started
        // Compared as a whole list, so the text, the order and the repeated collectUrl line all
        // have to match.
        std::vector<std::string> wantErrors;
    };
    const std::vector<Case> cases = {
        {true, R"({"collectUrl": "c.test", "engageUrl": "e.test", "environmentKeyDev": "d", "environmentKeyLive": "l"})",
         "d", {}},
        {false, R"({"collectUrl": "c.test", "engageUrl": "e.test", "environmentKeyDev": "d", "environmentKeyLive": "l"})",
         "l", {}},
        {false, R"({"engageUrl": "e.test", "environmentKeyDev": "d", "environmentKeyLive": "l", "hashSecret": "s"})",
         nullptr,
         {"VexmoorDataLakeAnalyticServicePlatform: collectUrl is not setuped!",
          "VexmoorDataLakeAnalyticServicePlatform: collectUrl is not setuped!",
          "VexmoorDataLakeAnalyticServicePlatform: ValidateSettings error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configuration);
        AdapterGame game;
        // The debug build marks the tester: with it the key must be "d", without it "l". It is set
        // before the service starts, which is when the key is chosen.
        game.t.device.debugBuild = c.tester;
        game.t.files.Put("assets/Analytics/DataLake.json",
                         std::string(R"({"components": [{"type": "VexmoorDataLakeAnalyticServicePlatform", "configuration": )") +
                             c.configuration + "}]}");
        game.Start({"Analytics/DataLake"});
        game.service->LevelStarted(1, "grid");
        game.t.StepSeconds(2);
        auto* client = VexmoorDL::VDL::Existing();
        // Existing may return null when the client was not started, so the pointer is tested
        // before HasStarted is called.
        EXPECT_EQ(client != nullptr && client->HasStarted(), c.wantKey != nullptr);
        if (c.wantKey) {
            EXPECT_EQ(client->EnvironmentKey, c.wantKey);
        } else {
            // The adapter stays in the list though its client never started, and still holds the
            // one LevelStarted event after two seconds.
            EXPECT_EQ(game.service->Platforms().at(0)->QueuedCount(), 1u);
        }
        EXPECT_EQ(game.t.log.Lines(base::LogLevel::Error), c.wantErrors);
    }
}

TEST(AnalyticsAdapters, MetricsRequestsEncodeTheirValuesAndOnlyMissingAnswersAreErrors) {
    test::TlsServer server;
    server.SetGetStatus(500);
    {
        // The block ends this game before the next one is made, because the fixture's destructor
        // resets process-wide state that a second game sets again.
        AdapterGame game;
        game.t.device.debugBuild = true;
        NameEndpoints(server);
        StartWith(game, {"Metrics"});
        // Left as they are, the & and = would turn "key=1" into a parameter of its own; the query
        // below has %26 and %3D in their place.
        game.service->CustomEvent("vx_odd&key=1", 0);
        game.service->PurchaseSuccess("USD", "0.99", "coins_1", "Shop", "");  // a tester's: not counted here
        game.service->LevelStarted(4, "grid");
        ASSERT_TRUE(game.StepUntil([&] { return MetricsQueries(server).size() >= 2; }));
        // Gives a request for the purchase time to arrive, so that its absence from the exact list
        // below means something.
        game.t.StepSeconds(2);
        EXPECT_EQ(MetricsQueries(server),
                  (std::vector<std::string>{"appid=Glyphweave%20GooglePlay&eventid=vx_odd%26key%3D1",
                                            "appid=Glyphweave%20GooglePlay&eventid=vx_level_started"}));
        EXPECT_EQ(game.t.log.Count(base::LogLevel::Error), 0);  // a 500 is still an answer
    }
    AdapterGame game;
    AdapterSettings::Current().metricsHost = "https://127.0.0.1:1";  // nobody listens there
    StartWith(game, {"Metrics"});
    for (int level = 1; level <= 3; ++level) game.service->LevelStarted(level, "grid");
    ASSERT_TRUE(game.StepUntil([&] { return game.t.log.Count(base::LogLevel::Error) >= 1; }));
    // The wait above ends at the first error. Four more seconds let the other events fail too, so
    // a repeated message would show up in the count.
    game.t.StepSeconds(4);
    const auto errors = game.t.log.Lines(base::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);  // three events lost, and the same failure told once
    EXPECT_TRUE(errors[0].starts_with("VexmoorMetricsAnalyticServicePlatform "));
}

TEST(AnalyticsAdapters, AMetricsHostThatNeverAnswersHoldsOneRequestAndTheDataLakeStillUploads) {
    test::TlsServer server;
    for (const auto mode : {test::HangingServer::Mode::Tcp, test::HangingServer::Mode::Tls}) {
        SCOPED_TRACE(mode == test::HangingServer::Mode::Tcp ? "no TLS handshake" : "no answer after the handshake");
        // The hanging host uses the good server's certificate and key, so the CA file already set
        // covers it and the TLS case gets past the handshake.
        test::HangingServer metrics(mode, server.CertificatePath(), server.KeyPath());
        AdapterGame game;
        NameEndpoints(server);
        // Has to follow NameEndpoints, which would otherwise put the good server's host back.
        AdapterSettings::Current().metricsHost = metrics.Host();
        StartWith(game, {"DataLake", "Metrics"});
        constexpr int kEvents = 20;
        for (int level = 1; level <= kEvents; ++level) game.service->LevelCompleted(level, "grid", 10);
        // One event a second reaches each adapter; the upload of every minute carries them off.
        game.t.StepSeconds(kEvents + 2);
        ASSERT_TRUE(game.StepUntil([&] {
            int levels = 0;
            for (const auto& event : UploadedEvents(server)) {
                levels += event.Find("eventName")->AsString() == "vx_level_completed" ? 1 : 0;
            }
            // The count must be exact: a lost level keeps it below 20, and the wait then ends as a
            // failure.
            return levels == kEvents;
        })) << "the data lake gets every level while the metrics host hangs";
        // Platforms keep the order given to StartWith: the data lake is at 0 and metrics at 1.
        auto* adapter = game.service->Platforms().at(1).Get();
        auto* metricsAdapter = dynamic_cast<VexmoorMetricsAnalyticServicePlatform*>(adapter);
        ASSERT_NE(metricsAdapter, nullptr);
        // While the host hangs, waiting events may pile up only to this limit; those beyond it are
        // dropped.
        EXPECT_LE(metricsAdapter->WaitingCount(), VexmoorMetricsAnalyticServicePlatform::kWaitingLimit);
        EXPECT_LT(metrics.Count(), 5) << "one request in flight at a time, the next only after a time limit";
        int dropWarnings = 0;
        for (const auto& line : game.t.log.Lines(base::LogLevel::Warning)) {
            dropWarnings += line.find("events are dropped") != std::string::npos ? 1 : 0;
        }
        // The warning is expected once, however many of the twenty events are dropped.
        EXPECT_EQ(dropWarnings, 1);
    }
}

TEST(AnalyticsAdapters, StoppedForForgetMeAnAdapterSendsWhatItHoldsAtOnceAndNothingAfter) {
    test::TlsServer server;
    AdapterGame game;
    NameEndpoints(server);
    StartWith(game, {"Metrics"});
    game.service->CustomEvent("vx_gdpr_forget_click", 0);
    game.service->CustomEvent("vx_gdpr_forgeted", 0);
    game.service->StopTracking();
    game.service->CustomEvent("vx_after", 0);
    // No frame has run since the events were raised, so StopTracking itself must have emptied the
    // queue, and vx_after must not have joined it.
    EXPECT_EQ(game.service->Platforms().at(0)->QueuedCount(), 0u);
    ASSERT_TRUE(game.StepUntil([&] { return MetricsQueries(server).size() >= 2; }));
    // Three more seconds give vx_after the chance to arrive if it had been sent after all.
    game.t.StepSeconds(3);
    EXPECT_EQ(MetricsQueries(server), (std::vector<std::string>{"appid=Glyphweave%20GooglePlay&eventid=vx_gdpr_forget_click",
                                                                "appid=Glyphweave%20GooglePlay&eventid=vx_gdpr_forgeted"}));
}

TEST(AnalyticsAdapters, OnATestFarmDeviceNoAdapterIsMade) {
    // Each pair holds the device's mark and the number of adapters expected. Only the exact text
    // "true" stops them: "TRUE", "false" and no mark at all each leave one.
    const std::vector<std::pair<const char*, std::size_t>> marks = {{"true", 0}, {"false", 1}, {"TRUE", 1}, {nullptr, 1}};
    for (const auto& [mark, adapters] : marks) {
        SCOPED_TRACE(mark ? mark : "no mark");
        AdapterGame game;
        // A null mark leaves the setting absent, which is a different case from a setting with
        // some other text.
        if (mark) game.t.device.androidSystemSettings["firebase.test.lab"] = mark;
        AdapterSettings::Current().metricsHost = "127.0.0.1:1";
        StartWith(game, {"Metrics"});
        // The service must count as loaded even with no adapter.
        EXPECT_TRUE(game.service->IsLoaded());
        EXPECT_EQ(game.service->Platforms().size(), adapters);
    }
}

TEST(AnalyticsAdapters, EventsAfterTheDataLakeClientIsGoneAreDroppedQuietly) {
    test::TlsServer server;
    AdapterGame game;
    NameEndpoints(server);
    StartWith(game, {"DataLake"});
    ASSERT_NE(VexmoorDL::VDL::Existing(), nullptr);
    engine::Object::Destroy(&VexmoorDL::VDL::Existing()->GetObject());
    // The destruction needs a frame to take effect before the client is looked up again.
    game.t.Step();
    // Instance must report null here and not make a new client in place of the destroyed one.
    ASSERT_EQ(VexmoorDL::VDL::Instance(), nullptr);
    game.service->LevelStarted(1, "grid");
    // Purchases take the transaction path instead of the plain event path, so both are tried
    // without a client.
    game.service->PurchaseSuccess("USD", "0.99", "coins_1", "Shop", "");
    game.t.StepSeconds(3);
    EXPECT_EQ(game.t.log.Count(base::LogLevel::Error), 0);
}

}  // namespace
}  // namespace Vexmoor::Analytics::Testing
