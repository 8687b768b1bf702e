/*
 * Runs AnalyticsService in a headless app whose adapters keep their events in memory, so that a
 * test can compare what was sent, in which order and how fast. A test first puts adapter templates
 * and the service record into the app's files, then lets the service load in a frame, fires events
 * and steps the clock before it looks at the adapters. Files must be there before that first
 * frame. Queued events leave one a second, so the stepped seconds are chosen to fit the number of
 * events expected.
 */
#include <gtest/gtest.h>

#include "analytics/register_types.h"
#include "analytics/service/analytics_service.h"
#include "framework/register_types.h"
#include "tests/support/test_app.h"

namespace Vexmoor::Analytics::Testing {

/// An adapter that keeps what it is sent; it is ready at once unless `late` is set.
class RecordingPlatform : public AnalyticsServicePlatform {
public:
    // When true, TryToInit reports nothing and events pile up in the queue until the test calls
    // InitComplete itself.
    bool late = false;
    bool testers = false;
    bool failNext = false;
    std::vector<AnalyticsEvent> sent;
    void TryToInit() override {
        if (!late) InitComplete();
    }
    bool CanTesterBeTracked() override { return testers; }
    void TrackEvent(const AnalyticsEvent& event) override {
        // The exchange clears the flag before throwing, so one event fails and the next is
        // recorded as usual.
        if (std::exchange(failNext, false)) throw std::runtime_error("outside service down");
        sent.push_back(event);
    }
    // These names are the JSON keys a template may set, as Late.json does with "late". failNext is
    // not described, so a test sets it on the live adapter.
    static void Describe(engine::TypeBuilder<RecordingPlatform>& b) {
        b.Base<AnalyticsServicePlatform>();
        b.Field("late", &RecordingPlatform::late);
        b.Field("testers", &RecordingPlatform::testers);
    }
};

struct AnalyticsTest : ::testing::Test {
    test::TestApp t;
    // Null until a test creates the service; Platform uses it unchecked.
    AnalyticsService* service = nullptr;

    AnalyticsTest() {
        RegisterFrameworkTypes(t.app->Types());
        RegisterAnalyticsTypes(t.app->Types());
        t.app->Types().Register<RecordingPlatform>();
    }
    // The argument is pasted into the JSON as it stands, so it must be a whole array such as
    // ["Analytics/A"]. The Appstore entry comes first with a list of its own, so taking the first
    // store instead of the matching one would give other adapters.
    void Start(const std::string& templates) {
        t.files.Put("assets/ServiceConfigs/AnalyticsService.json",
                    R"({"Stores": [{"Store": "Appstore", "AnalyticsPlatformConfigTemplates": ["Analytics/A"]},
                                   {"Store": "GooglePlay", "AnalyticsPlatformConfigTemplates": )" + templates + "}]}");
        service = engine::Object::Create("Analytics")->AddComponent<AnalyticsService>();
        t.Step();
    }
    RecordingPlatform* Platform(std::size_t i) { return dynamic_cast<RecordingPlatform*>(service->Platforms().at(i).Get()); }
    // A space follows the last key too, so expected strings end in one.
    static std::string Keys(const RecordingPlatform& p) {
        std::string out;
        for (const auto& e : p.sent) out += e.EventKey() + " ";
        return out;
    }
};

TEST_F(AnalyticsTest, AdaptersAreMadeForTheCurrentStoreAndSendOneEventASecond) {
    t.files.Put("assets/Analytics/A.json", R"({"components": [{"type": "RecordingPlatform"}]})");
    t.files.Put("assets/Analytics/Late.json", R"({"components": [{"type": "RecordingPlatform", "late": true}]})");
    t.files.Put("assets/Analytics/Plain.json", R"({"name": "Plain"})");
    Start(R"(["Analytics/A", "Analytics/Plain", "Analytics/Late", "", "Analytics/A"])");
    ASSERT_TRUE(service->IsLoaded());
    ASSERT_EQ(service->Platforms().size(), 2u);  // no adapter on Plain; the empty place ends the list
    EXPECT_TRUE(t.log.Contains("can't get component with analytics platform for Plain"));

    for (int i = 0; i < 3; ++i) service->LevelStarted(i + 1, "grid");
    RecordingPlatform* ready = Platform(0);
    RecordingPlatform* late = Platform(1);
    // The queue began at once when the adapter was ready, empty; it looks again each second.
    t.StepSeconds(0.5);
    EXPECT_EQ(ready->sent.size(), 0u);
    // 2.6 seconds have now passed: the looks near seconds 1 and 2 sent two of the three events,
    // and the third goes in the next step.
    t.StepSeconds(2.1);
    EXPECT_EQ(ready->sent.size(), 2u);
    t.StepSeconds(1.0);
    ASSERT_EQ(ready->sent.size(), 3u);
    EXPECT_EQ(ready->sent[2].pr_level(), 3);
    EXPECT_EQ(ready->sent[0].pr_level_type(), "grid");
    EXPECT_TRUE(late->sent.empty());
    EXPECT_EQ(late->QueuedCount(), 3u);
    // The three events waited while the adapter was not ready. Unlike the first adapter's queue,
    // this one is not empty when it starts, so nothing waits for the first second.
    late->InitComplete();
    EXPECT_EQ(late->sent.size(), 1u);  // the first goes at once
    late->InitComplete();               // a second ready signal keeps the one-a-second pace
    EXPECT_EQ(late->sent.size(), 1u);
    t.StepSeconds(1.05);
    EXPECT_EQ(late->sent.size(), 2u);

    ready->failNext = true;
    service->CustomEvent("vx_a", 1);
    service->CustomEvent("vx_b", 2);
    // Two looks fall into this time: the first loses vx_a to the exception, the second sends vx_b.
    // Were vx_a tried again, it would be the last one sent instead.
    t.StepSeconds(2.1);
    EXPECT_TRUE(t.log.Contains("AnalyticsServicePlatform track event Exception outside service down"));
    EXPECT_EQ(ready->sent.back().EventKey(), "vx_b");
}

TEST_F(AnalyticsTest, ParametersMergeOwnThenGeneralThenCustom) {
    t.files.Put("assets/Analytics/A.json", R"({"components": [{"type": "RecordingPlatform"}]})");
    Start(R"(["Analytics/A"])");
    service->SetGeneralParameterToAllEvents("pr_content_id", std::string("general"));
    // Two of these names compete on purpose: pr_amount with the event's own value 5, and
    // pr_content_id with the general parameter. Both lose, while "extra" has no rival and gets
    // through.
    const AnalyticsParameters custom{{"pr_amount", std::string("99")}, {"pr_content_id", std::string("custom")},
                                     {"extra", 7}};
    service->CustomEvent("vx_level_completed_3: x.y", 5, &custom);
    service->ResourceAdd(std::nullopt, 10, "word", "Word", PLACE::Game, 110);
    service->PurchaseFailed("USD", "1.99", "coins_1", PurchaseFailureReason::UserCancelled, "Shop");
    t.StepSeconds(3.1);
    RecordingPlatform* p = Platform(0);
    ASSERT_EQ(p->sent.size(), 3u);
    const AnalyticsEvent& custom0 = p->sent[0];
    // The colon, the space and the dot each become an underscore, hence two in a row after the 3.
    EXPECT_EQ(custom0.EventKey(), "vx_level_completed_3__x_y");
    EXPECT_EQ(custom0.pr_amount(), "5");
    EXPECT_EQ(custom0.pr_content_id(), "general");
    EXPECT_EQ(custom0.Integer("extra"), 7);
    EXPECT_EQ(p->sent[1].pr_currency(), "");
    EXPECT_EQ(p->sent[1].pr_placement(), "Game");
    EXPECT_EQ(p->sent[1].Text("pr_balance_amount"), "110");
    EXPECT_EQ(p->sent[2].EventKey(), "vx_purchase_canceled");  // a cancel by the player is no error
}

TEST_F(AnalyticsTest, FiltersMatchKeyPrefixesAsTheCallerWroteThem) {
    // With no mode given, the mask blocks what it matches. "vx_level_" stops vx_level_opened and
    // vx_level_completed_12 but not vx_user_level, where the text is not at the start.
    t.files.Put("assets/Analytics/Block.json",
                R"({"components": [{"type": "RecordingPlatform", "EventsMask": ["vx_level_"], "EventsMaskCustom": [""]}]})");
    // In this mode a key passes if it begins with an entry of either list, so vx_lifetime lets
    // vx_lifetime_30 through as well.
    t.files.Put("assets/Analytics/Allow.json",
                R"({"components": [{"type": "RecordingPlatform", "EventsMaskMode": "TrackOnlyThisEvents",
                    "EventsMask": ["vx_purchase_success"], "EventsMaskCustom": ["vx_lifetime"]}]})");
    Start(R"(["Analytics/Block", "Analytics/Allow"])");
    for (const char* key : {"vx_level_opened", "vx_level_completed_12", "vx_user_level", "vx_lifetime", "vx_lifetime_30",
                            "vx_purchase_success", "vx_popup_opened"}) {
        service->CustomEvent(key, 0);
    }
    t.StepSeconds(8);
    EXPECT_EQ(Keys(*Platform(0)), "vx_user_level vx_lifetime vx_lifetime_30 vx_purchase_success vx_popup_opened ");
    EXPECT_EQ(Keys(*Platform(1)), "vx_lifetime vx_lifetime_30 vx_purchase_success ");
}

TEST_F(AnalyticsTest, AnEarlyCustomEventWaitsForLoadingAndATemplatelessStoreNeverLoads) {
    t.files.Put("assets/Analytics/A.json", R"({"components": [{"type": "RecordingPlatform"}]})");
    t.files.Put("assets/ServiceConfigs/AnalyticsService.json",
                R"({"Stores": [{"Store": "GooglePlay", "AnalyticsPlatformConfigTemplates": ["Analytics/A"]}]})");
    // Built by hand because Start steps a frame, and the calls below must come before the service
    // has loaded.
    engine::Object* object = engine::Object::Create("Analytics");
    object->SetActive(false);
    service = object->AddComponent<AnalyticsService>();
    object->SetActive(true);
    service->CustomEvent("vx_loading_start", 0);  // before its first frame: not loaded yet
    service->LevelStarted(1, "grid");            // typed: lost, with a warning
    EXPECT_TRUE(t.log.Contains("AnalyticsService not loaded yet."));
    t.StepSeconds(1.1);
    ASSERT_EQ(service->Platforms().size(), 1u);
    // Only the custom event was kept for later; nothing of LevelStarted arrives after loading.
    EXPECT_EQ(Keys(*Platform(0)), "vx_loading_start ");

    test::TestApp other;
    RegisterFrameworkTypes(other.app->Types());
    RegisterAnalyticsTypes(other.app->Types());
    other.files.Put("assets/ServiceConfigs/AnalyticsService.json",
                    R"({"Stores": [{"Store": "GooglePlay", "AnalyticsPlatformConfigTemplates": []}]})");
    auto* stuck = engine::Object::Create("Analytics")->AddComponent<AnalyticsService>();
    // One frame is enough for loading in Start, so three show that the service is stuck and not
    // just slow.
    other.Step(3);
    EXPECT_FALSE(stuck->IsLoaded());
    EXPECT_TRUE(other.log.Contains("AnalyticsService::Load - Store GooglePlay added but hasn't any config"));
}

}  // namespace Vexmoor::Analytics::Testing
