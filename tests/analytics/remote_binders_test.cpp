/*
 * Checks the binders that copy remote config texts into a component's fields, and the tracker that
 * reports one such text to analytics. The fixture registers the types and makes the Tuning target;
 * StartProvider binds a FakeRemote and marks it loaded, before or after a binder exists. Stepping
 * the clock lets a waiting binder find the provider, while raising ConfigUpdated reaches
 * subscribers at once, without a step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "analytics/register_types.h"
#include "analytics/remote_config/remote_binders.h"
#include "analytics/service/analytics_service.h"
#include "tests/analytics/recording_analytics.h"
#include "engine/ui/layout.h"
#include "framework/register_types.h"
#include "tests/support/test_app.h"

namespace Vexmoor::RemoteConfig::Testing {

/// A provider whose values the test sets; it loads when the test says so.
class FakeRemote : public Service, public IRemoteConfigManager {
public:
    std::map<std::string, std::string> values;
    void Load() override {}
    // The qualified call goes straight to the Service's own state; an unqualified one would call
    // this override again without end.
    bool IsLoaded() const override { return Service::IsLoaded(); }
    // An absent key answers with empty text, so binders cannot tell it from a key whose value is
    // empty.
    std::string GetValue(const std::string& key) override {
        const auto found = values.find(key);
        return found == values.end() ? std::string() : found->second;
    }
    void UpdateRemoteConfig() override {}
    static void Describe(engine::TypeBuilder<FakeRemote>& b) {
        b.Base<Service>();
        b.Attribute(BindAs<IRemoteConfigManager>());
    }
};

/// What the binders write into.
class Tuning : public engine::Component {
public:
    // These defaults differ from every value the tests serve for them, so an untouched field can
    // be told from a written one.
    int price = 100;
    float speed = 1;
    bool sale = false;
    std::string label = "plain";
    engine::GridLayoutGroup::Axis axis = engine::GridLayoutGroup::Axis::Horizontal;
    // The names given here are the ones that JSON keys and remoteVars entries refer to.
    static void Describe(engine::TypeBuilder<Tuning>& b) {
        b.Field("price", &Tuning::price);
        b.Field("speed", &Tuning::speed);
        b.Field("sale", &Tuning::sale);
        b.Field("label", &Tuning::label);
        b.Field("axis", &Tuning::axis);
    }
};

using Analytics::Testing::RecordingAnalytics;

struct RemoteBindersTest : ::testing::Test {
    test::TestApp t;
    FakeRemote* remote = nullptr;
    Tuning* tuning = nullptr;

    RemoteBindersTest() {
        RegisterFrameworkTypes(t.app->Types());
        Analytics::RegisterAnalyticsTypes(t.app->Types());
        tuning = engine::Object::Create("Shop")->AddComponent<Tuning>();
    }
    void StartProvider(std::map<std::string, std::string> values) {
        remote = engine::Object::Create("Remote")->AddComponent<FakeRemote>();
        // The values go in before loading completes, so whoever reacts to that already finds them.
        remote->values = std::move(values);
        ServiceLocator::BindServicesFromComponent(*remote);
        remote->ServiceLoadingComplete();
    }
    /// A binder made as a scene makes it: its fields are set before it wakes.
    template <typename B>
    B* Binder(const std::function<void(B&)>& setUp) {
        engine::Object* object = engine::Object::Create("Binder");
        object->SetActive(false);
        B* binder = object->AddComponent<B>();
        binder->targetComponent = tuning;
        setUp(*binder);
        object->SetActive(true);
        return binder;
    }
};

TEST_F(RemoteBindersTest, AJsonObjectOverwritesOnlyTheFieldsItNamesOnceTheProviderIsLoadedAndOnEachUpdate) {
    int successes = 0;
    auto* binder = Binder<RemoteJsonObject>([&](RemoteJsonObject& b) {
        b.RemoteConfigVar = "shop";
        b.valueLoadedSuccess.AddListener(b.GetLifetime(), [&] { ++successes; });
    });
    t.StepSeconds(0.35);  // the provider is missing: the binder keeps asking
    EXPECT_TRUE(t.log.Contains("IRemoteConfigManager"));
    EXPECT_EQ(tuning->price, 100);

    StartProvider({{"shop", R"({"price": 80, "sale": true})"}});
    t.StepSeconds(0.2);
    EXPECT_EQ(tuning->price, 80);
    EXPECT_TRUE(tuning->sale);
    EXPECT_EQ(tuning->label, "plain");
    EXPECT_EQ(binder->remoteValue, R"({"price": 80, "sale": true})");
    EXPECT_EQ(successes, 1);

    remote->values["shop"] = R"({"price": 60})";
    remote->ConfigUpdated.Raise();
    EXPECT_EQ(tuning->price, 60);
    EXPECT_EQ(successes, 2);
}

TEST_F(RemoteBindersTest, AnEmptyOrMalformedValueLeavesTheTargetAlone) {
    // broken lacks its closing brace, list is valid JSON but no object, and wrong is an object
    // whose price is text. The first two raise neither event; wrong still counts as a success,
    // with price left at 100.
    StartProvider({{"empty", ""}, {"broken", R"({"price": 5)"}, {"list", "[1, 2]"}, {"wrong", R"({"price": "cheap"})"}});
    for (const char* var : {"empty", "broken", "list", "wrong", "absent"}) {
        SCOPED_TRACE(var);
        int nulls = 0, successes = 0;
        auto* binder = Binder<RemoteJsonObject>([&](RemoteJsonObject& b) {
            b.RemoteConfigVar = var;
            b.valueLoadedNull.AddListener(b.GetLifetime(), [&] { ++nulls; });
            b.valueLoadedSuccess.AddListener(b.GetLifetime(), [&] { ++successes; });
        });
        t.StepSeconds(0.2);
        EXPECT_EQ(tuning->price, 100);
        const bool empty = std::string(var) == "empty" || std::string(var) == "absent";
        EXPECT_EQ(nulls, empty ? 1 : 0);
        EXPECT_EQ(successes, std::string(var) == "wrong" ? 1 : 0);  // a wrong field is reported and skipped
        // The listeners hold references to this round's counters, so the binder must be gone
        // before they are.
        engine::Object::Destroy(&binder->GetObject());
    }
}

TEST_F(RemoteBindersTest, FieldsByNameConvertTheTextToTheFieldsKind) {
    StartProvider({{"p", " 250 "}, {"s", "2.5"}, {"b", "True"}, {"l", "Spring sale"}, {"a", "Vertical"}, {"e", ""}});
    Binder<RemoteFieldByName>([](RemoteFieldByName& b) {
        // label is listed twice: the empty value of the later entry must not wipe out the text
        // written by the earlier one.
        b.remoteVars = {{"price", "p"}, {"speed", "s"}, {"sale", "b"}, {"label", "l"},
                        {"axis", "a"},  {"nosuch", "p"}, {"label", "e"}};
    });
    t.StepSeconds(0.2);
    EXPECT_EQ(tuning->price, 250);
    EXPECT_FLOAT_EQ(tuning->speed, 2.5F);
    EXPECT_TRUE(tuning->sale);
    EXPECT_EQ(tuning->label, "Spring sale");  // an empty value is skipped
    EXPECT_EQ(tuning->axis, engine::GridLayoutGroup::Axis::Vertical);
}

TEST_F(RemoteBindersTest, ATextThatDoesNotConvertEndsThePassAndTheBinderIsNotSubscribed) {
    StartProvider({{"p", "12.5"}, {"l", "after"}});
    // 12.5 does not fit the whole-number price. label comes after it in the list, so its staying
    // plain shows that the pass ended there.
    Binder<RemoteFieldByName>([](RemoteFieldByName& b) { b.remoteVars = {{"price", "p"}, {"label", "l"}}; });
    t.StepSeconds(0.2);
    EXPECT_EQ(tuning->price, 100);
    EXPECT_EQ(tuning->label, "plain");
    EXPECT_TRUE(t.log.Contains("does not convert"));

    remote->values["p"] = "7";
    remote->ConfigUpdated.Raise();
    EXPECT_EQ(tuning->price, 100);

    // The current value's kind picks the conversion: 1.5 fails for a whole number and yes for a
    // truth value. An array is refused even for the text [].
    for (const auto& [current, text] : std::vector<std::pair<base::Json, std::string>>{
             {base::Json(1), "1.5"}, {base::Json(1), "ten"}, {base::Json(true), "yes"}, {base::Json(1.0), "x"},
             {base::Json::MakeArray(), "[]"}}) {
        EXPECT_THROW(ConvertRemoteText(current, text), std::invalid_argument) << text;
    }
}

TEST_F(RemoteBindersTest, TheTrackerWaitsForBothServicesAndReportsTheValueOnce) {
    t.app->Types().Register<RecordingAnalytics>();
    StartProvider({{"price_test", "group_b"}});
    auto* tracker = engine::Object::Create("Tracker")->AddComponent<RemoteVarAnalyticsTracker>();
    tracker->RemoteVarName = "price_test";
    tracker->AnalyticsEvent = "ab_price";
    // The provider is loaded but analytics is missing for these 2 seconds; the value must still be
    // reported once analytics is bound, and one time only. A later update adds a second report.
    t.StepSeconds(2);
    auto* analytics = engine::Object::Create("Analytics")->AddComponent<RecordingAnalytics>();
    ServiceLocator::BindServicesFromComponent(*analytics);
    t.StepSeconds(3);
    EXPECT_EQ(analytics->events, std::vector<std::string>{"ab_price 0 pr_content_id=group_b"});
    remote->ConfigUpdated.Raise();
    EXPECT_EQ(analytics->events.size(), 2u);
}

}  // namespace Vexmoor::RemoteConfig::Testing
