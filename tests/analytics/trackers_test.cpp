/*
 * Checks the small trackers that turn play time, session starts, balances, rewarded adverts,
 * scenes and button presses into analytics events. TrackerApp supplies the recorder, and two fake
 * services let a test raise balance and reward events by hand. Trackers keep their progress in
 * preferences, so a test either stores a value before adding the tracker or starts a second app
 * over the first one's files. The recorded events are then compared as an exact list, which also
 * catches an extra report or a wrong order.
 */
#include <gtest/gtest.h>

#include "analytics/trackers/play_fact_trackers.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/selectable.h"
#include "framework/contracts/ads_manager.h"
#include "framework/contracts/currency_manager.h"
#include "tests/analytics/consent_app.h"

namespace consenttest {
namespace {

using Vexmoor::CURRENCY;
using Vexmoor::PLACE;
using Strings = std::vector<std::string>;

/// A wallet that only raises its balance events.
class FakeWallet : public Vexmoor::Service, public Vexmoor::Currency::ICurrencyManager {
public:
    // The fake counts as loaded from the start, so a tracker that finds it has no loading to wait
    // for.
    bool IsLoaded() const override { return true; }
    void Load() override {}
    void AddCurrency(std::optional<CURRENCY>, std::int32_t, Vexmoor::REASON, const std::string&, PLACE) override {}
    // The balance read here stays 0 whatever a test raises; the amounts that matter travel in the
    // BalanceChanged event.
    std::int32_t GetCurrency(std::optional<CURRENCY>) override { return 0; }
    bool RemoveCurrency(std::optional<CURRENCY>, std::int32_t, Vexmoor::REASON, const std::string&, PLACE) override {
        return false;
    }
    void SetCurrencyBalance(std::optional<CURRENCY>, std::int32_t, Vexmoor::REASON, const std::string&, PLACE) override {}
    std::optional<std::string> GetCurrencyBonusPrefix(std::optional<CURRENCY>) override { return std::nullopt; }
    std::string GetCurrencyIconAddress(std::optional<CURRENCY>, bool) override { return ""; }
    engine::Object* GetCurrencyIconTemplate(std::optional<CURRENCY>, bool) override { return nullptr; }
    void AddBalanceChangeObserver(std::optional<CURRENCY>, const base::Lifetime&, Observer) override {}
    void RemoveBalanceChangeObserver(std::optional<CURRENCY>, const base::Lifetime&) override {}
    static void Describe(engine::TypeBuilder<FakeWallet>& b) {
        b.Base<Vexmoor::Service>();
        // The tracker knows just the interface, so the fake has to be bound as ICurrencyManager to
        // be found.
        b.Attribute(Vexmoor::BindAs<Vexmoor::Currency::ICurrencyManager>());
    }
};

/// An advert service that only raises its reward event.
class FakeAdverts : public Vexmoor::Service, public Vexmoor::Ads::IAdsManager {
public:
    bool IsLoaded() const override { return true; }
    void Load() override {}
    bool IsAdsAvailibleOnThisStore() override { return true; }
    std::optional<BannerOffsets> GetBannerOffsets() override { return std::nullopt; }
    bool IsAdsShowedNow() override { return false; }
    bool IsAnyInterstitialReady(PLACE, bool) override { return false; }
    void ShowInterstitial(PLACE, Callback, Callback) override {}
    std::string GetInterstitialCustomData(PLACE) override { return ""; }
    void ProlongInterstitialIntervalDelayTime(PLACE) override {}
    // Nothing is ever ready or shown here; a test raises RewardCompleted itself in place of a
    // watched advert.
    bool IsAnyRewardedReady(PLACE) override { return false; }
    void ShowRewarded(PLACE, const std::string&, Callback, Callback) override {}
    std::chrono::duration<double> GetTimeForRewardedReady(PLACE) override { return {}; }
    std::string GetAdsPlaceRewardString(PLACE) override { return ""; }
    std::int32_t GetAdsPlaceRewardInt(PLACE) override { return 0; }
    std::vector<Vexmoor::Currency::CurrencyReward> GetAdsPlaceRewardCurrency(PLACE) override { return {}; }
    std::string GetRewardCustomData(PLACE) override { return ""; }
    bool IsBannerReady(PLACE) override { return false; }
    void ShowBanner(PLACE) override {}
    void HideBanners() override {}
    bool IsBannerShowed() override { return false; }
    PLACE GetCurrentBannerAdsPlace() override { return PLACE::Game; }
    static void Describe(engine::TypeBuilder<FakeAdverts>& b) {
        b.Base<Vexmoor::Service>();
        b.Attribute(Vexmoor::BindAs<Vexmoor::Ads::IAdsManager>());
    }
};

struct TrackerApp : ConsentApp {
    // The fakes are registered but not created, so each test decides when, or whether, a service
    // appears.
    explicit TrackerApp(const test::TempFiles* from = nullptr) : ConsentApp(from) {
        t.app->Types().Register<FakeWallet>();
        t.app->Types().Register<FakeAdverts>();
        analytics = engine::Object::Create("Analytics")->AddComponent<Analytics>();
    }
    // T must be a registered type, since the object takes its name from the type's entry. The
    // object is kept across scene loads before the component is added, so a tracker survives the
    // LoadScene call in the scene test.
    template <typename T>
    T* Add() {
        engine::Object* object = engine::Object::Create(engine::TypeOf<T>().name);
        engine::Object::KeepAcrossSceneLoads(object);
        return object->AddComponent<T>();
    }
};

// One run of the play-time tracker: what the preferences hold before it, how long it plays, and
// what it must report and store.
struct PlayTime {
    const char* name;
    int trackedMinutes;       // -1: absent
    float storedSeconds;      // -1: absent
    double playSeconds;
    Strings reports;
    int trackedAfter;
};

// Stored seconds and played seconds are added up, and every point newly passed sends a numbered
// event followed by a plain vx_lifetime. In the third row 120 + 61.5 = 181.5 s passes three
// minutes, so vx_lifetime_3 is sent and 3 is stored.
TEST(Trackers, PlayTimeIsSummedOverRunsAndEachMinutePointIsReportedOnce) {
    // In the fourth row 700 + 1.5 = 701.5 s is between 11 and 12 minutes, so the points 1, 3, 5
    // and 10 are sent together in rising order and 10 is stored. In the second row 59.5 s reaches
    // no point, and the key stays absent.
    const PlayTime cases[] = {
        {"first run, one minute", -1, -1, 61.5, {"vx_lifetime_1", "vx_lifetime"}, 1},
        {"first run, not yet a minute", -1, -1, 59.5, {}, -1},
        {"two minutes earlier, a minute more", 1, 120, 61.5, {"vx_lifetime_3", "vx_lifetime"}, 3},
        {"a long pause's gap: several points in one check", 0, 700, 1.5,
         {"vx_lifetime_1", "vx_lifetime", "vx_lifetime_3", "vx_lifetime", "vx_lifetime_5", "vx_lifetime",
          "vx_lifetime_10", "vx_lifetime"}, 10},
        {"every point reported", 180, 99999, 120, {}, 180},
    };
    for (const PlayTime& c : cases) {
        SCOPED_TRACE(c.name);
        TrackerApp app;
        if (c.trackedMinutes >= 0) engine::Prefs::SetInt("trackedMinutes", c.trackedMinutes);
        if (c.storedSeconds >= 0) engine::Prefs::SetFloat("secondsFromFirstLaunch", c.storedSeconds);
        app.Add<Vexmoor::Analytics::AnalyticsTimerTracker>();
        app.t.StepSeconds(c.playSeconds);
        EXPECT_EQ(app.analytics->events, c.reports);
        EXPECT_EQ(engine::Prefs::GetInt("trackedMinutes", -1), c.trackedAfter);
        // Once the point 180 is stored the tracker stops counting: after 120 s of play the stored
        // seconds are still exactly 99999.
        if (c.trackedMinutes == 180) {
            EXPECT_EQ(engine::Prefs::GetFloat("secondsFromFirstLaunch"), 99999.0f);
        }
    }
}

TEST(Trackers, PlayTimeCountedBeforeAPauseGoesOnAtTheNextStart) {
    TrackerApp first;
    first.Add<Vexmoor::Analytics::AnalyticsTimerTracker>();
    // Two minutes pass the point 1 but not the next one, 3, so there is a single pair of events.
    first.t.StepSeconds(120);
    first.t.app->SetPaused(true);
    EXPECT_EQ(first.analytics->events, (Strings{"vx_lifetime_1", "vx_lifetime"}));
    first.t.Quit();

    // The second app reads the first one's files, and with them the preferences saved there. 120 +
    // 59 = 179 s is still short of three minutes; 2.5 s more makes 181.5 s.
    TrackerApp next(&first.t.files);
    next.Add<Vexmoor::Analytics::AnalyticsTimerTracker>();
    next.t.StepSeconds(59);
    EXPECT_TRUE(next.analytics->events.empty());
    next.t.StepSeconds(2.5);
    EXPECT_EQ(next.analytics->events, (Strings{"vx_lifetime_3", "vx_lifetime"}));
}

// The stored count is raised before it is reported, so a stored 2 gives vx_session_start_3. At 5
// the tracker neither reports nor counts on, and the value stays 5.
TEST(Trackers, EachOfTheFirstFiveStartsIsReportedAndLaterOnesAreNot) {
    struct Start {
        int stored;  // -1: absent
        Strings reports;
        int storedAfter;
    };
    for (const Start& s : {Start{-1, {"vx_session_start_1"}, 1}, Start{2, {"vx_session_start_3"}, 3},
                           Start{5, {}, 5}}) {
        SCOPED_TRACE(s.stored);
        TrackerApp app;
        if (s.stored >= 0) engine::Prefs::SetInt("sessionsCount", s.stored);
        app.Add<Vexmoor::Analytics::SessionNumberTracker>();
        app.t.Step();
        EXPECT_EQ(app.analytics->events, s.reports);
        EXPECT_EQ(engine::Prefs::GetInt("sessionsCount", -1), s.storedAfter);
    }
}

TEST(Trackers, ABalanceReportsAtMostOnePointAChangeEvenWithTheWalletComingLate) {
    TrackerApp app;
    // The tracker runs for half a second with no wallet, then must find the one created later and
    // subscribe to it before the first raise.
    app.Add<Vexmoor::Analytics::CurrencyCountTracker>();
    app.t.StepSeconds(0.5);
    auto* wallet = engine::Object::Create("Wallet")->AddComponent<FakeWallet>();
    app.t.StepSeconds(0.5);
    // 29 is below the first point, 30. 45 has passed both 30 and 40, but one change reports one
    // point, so 30 goes out now and 40 with the change to 46. 47 reaches no new point, and the
    // 500s are ignored because they are not for Level.
    wallet->BalanceChanged.Raise(CURRENCY::Level, 29);
    wallet->BalanceChanged.Raise(CURRENCY::Level, 45);
    wallet->BalanceChanged.Raise(CURRENCY::Coins, 500);
    wallet->BalanceChanged.Raise(std::nullopt, 500);
    wallet->BalanceChanged.Raise(CURRENCY::Level, 46);
    wallet->BalanceChanged.Raise(CURRENCY::Level, 47);
    EXPECT_EQ(app.analytics->events, (Strings{"vx_level_completed_30", "vx_level_completed_40"}));
    EXPECT_EQ(engine::Prefs::GetInt("currencyTrackCount"), 40);
}

TEST(Trackers, TheFourthRewardedAdvertOverAllRunsIsReportedOnce) {
    TrackerApp first;
    first.Add<Vexmoor::Analytics::AdsOptimisationTracker>();
    // This frame lets the tracker look for the adverts and miss them, so finding them depends on
    // its later attempt.
    first.t.Step();
    auto* adverts = engine::Object::Create("Adverts")->AddComponent<FakeAdverts>();
    first.t.StepSeconds(3.5);  // the tracker looks again after 3 s
    for (int i = 0; i < 3; ++i) adverts->RewardCompleted.Raise(PLACE::Game, "");
    EXPECT_TRUE(first.analytics->events.empty());
    first.t.Quit();

    TrackerApp next(&first.t.files);
    // Here the adverts exist before the tracker, so two frames are enough for it to subscribe.
    auto* later = engine::Object::Create("Adverts")->AddComponent<FakeAdverts>();
    next.Add<Vexmoor::Analytics::AdsOptimisationTracker>();
    next.t.Step(2);
    // The three rewards of the first run are carried over, so this is the fourth and is reported;
    // the fifth, from another place, is still counted but sends nothing.
    later->RewardCompleted.Raise(PLACE::Game, "");
    later->RewardCompleted.Raise(PLACE::Main, "");
    EXPECT_EQ(next.analytics->events, (Strings{"vx_achievement:ads"}));
    EXPECT_EQ(engine::Prefs::GetInt("AdsOptimisationTracker"), 5);
}

TEST(Trackers, StoreScenesAndButtonsAreReportedByName) {
    TrackerApp app;
    app.t.files.Put("assets/scenes/index.json", R"({"scenes": ["Entry", "Menu"]})");
    app.t.files.Put("assets/scenes/Entry.json", R"({"objects": []})");
    app.t.files.Put("assets/scenes/Menu.json", R"({"objects": []})");
    // The recorder was created by the constructor and not through Add, so it has to be kept here;
    // otherwise loading Menu would remove it together with the old scene.
    engine::Object::KeepAcrossSceneLoads(&app.analytics->GetObject());
    app.Add<Vexmoor::Analytics::PlatformTracker>();
    app.Add<Vexmoor::Analytics::SceneTracker>();
    auto* button = app.Add<engine::Button>();
    button->GetObject().AddComponent<Vexmoor::Analytics::ButtonClickTracker>()->_buttonNameKey = "settings_open";
    app.t.Step();
    ASSERT_TRUE(engine::SceneManager::Current().LoadScene("Menu"));
    app.t.Step();
    button->Press();
    // The order follows the run: the store at start-up, then the loaded scene, then the press.
    EXPECT_EQ(app.analytics->events, (Strings{"vx_store_GooglePlay", "vx_scene_changed:Menu", "vx_btn_click:settings_open"}));
}

}  // namespace
}  // namespace consenttest
