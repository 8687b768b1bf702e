/*
 * Drives the mediation adapters over a fake SDK and checks two things: the calls they make on the
 * SDK and the events they raise for the game. The harness puts its SDK into the shared backend,
 * creates an adapter, logs nine of its events by name and steps frames to let time pass. Events
 * caused by SDK callbacks go through a queue and arrive about a fifth of a second later, while
 * those raised by a show call itself arrive at once. The last test instead runs a stub adapter
 * under the whole advert service.
 */
#include <gtest/gtest.h>

#include "ads/platforms/mediation_adapter.h"
#include "tests/ads/ads_app.h"
#include "tests/ads/fake_mediation_sdk.h"

namespace Vexmoor::Ads::Testing {
namespace {

/// One adapter over the fake SDK, started with every kind enabled, and a log of its events.
struct AdapterApp {
    test::TestApp t;
    FakeMediationSdk sdk;
    base::Lifetime owner;
    std::vector<std::string> events;

    // The adapters find the SDK through this shared backend, so it is set here, before a test can
    // create one.
    AdapterApp() { MediationBackend::Current().sdk = &sdk; }

    template <typename A>
    A* Make() {
        A* adapter = engine::Object::Create("Adapter")->AddComponent<A>();
        // These log handlers are subscribed before those a test adds to the same adapter, and they
        // write into one list, so its order is the order in which the events were raised.
        const std::pair<base::Event<>*, const char*> named[] = {
            {&adapter->RectChanged, "RectChanged"}, {&adapter->RewardReady, "RewardReady"},
            {&adapter->RewardStarted, "RewardStarted"}, {&adapter->RewardCompleted, "RewardCompleted"},
            {&adapter->RewardErrorShowed, "RewardErrorShowed"}, {&adapter->RewardCanceled, "RewardCanceled"},
            {&adapter->InterstitialReady, "InterstitialReady"}, {&adapter->InterstitialShowed, "InterstitialShowed"},
            {&adapter->InterstitialClosed, "InterstitialClosed"}};
        for (const auto& [event, name] : named) {
            // The name is copied into the handler, which outlives this loop; `this` stays valid
            // because the owner of the subscriptions is a member too.
            event->Subscribe(owner, [this, name = std::string(name)] { events.push_back(name); });
        }
        return adapter;
    }

    /// The current adapter over the fake SDK with all three units, started and initialised.
    AdsPlatformApplovin* Started() {
        auto* adapter = Make<AdsPlatformApplovin>();
        // The key and the units must be in place before Init, which reads the key and reports when
        // it is missing.
        adapter->SDKKey = "key";
        auto& build = MediationBackend::Current();
        build.interstitialUnitId = "inter";
        build.rewardedUnitId = "reward";
        build.bannerUnitId = "banner";
        adapter->Init(true, true, true);
        // Runs just the callbacks subscribed so far, so it has to come after Init.
        sdk.FinishInitializing();
        t.Step();
        return adapter;
    }

    void Pass(double seconds) {
        // Counts 60 steps to a second. The added half rounds to the nearest frame, so 0.15 s gives
        // 9 steps even if the product comes out a little below 9.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) t.Step();
    }
};

TEST(MediationAdapter, StartsTheSdkWithConsentKeyAndUserAndLoadsEachKind) {
    AdapterApp app;
    auto* adapter = app.Started();
    // The comparison is exact, so it also shows that this run passes no consent value to the SDK.
    // Loads come after "initialize". The last entry is the verb "create banner" followed by the
    // unit, which is named "banner" as well.
    EXPECT_EQ(app.sdk.calls, (std::vector<std::string>{"key key", "user 0123456789abcdef0123456789abcdef", "initialize",
                                                       "load inter", "load reward", "create banner banner"}));
    EXPECT_TRUE(adapter->isInitialized());
    EXPECT_TRUE(app.t.log.Contains("ApplovinAdsPlatform Initialized"));
}

TEST(MediationAdapter, CallbacksReachSubscribersTogetherAFifthOfASecondLater) {
    AdapterApp app;
    app.Started();
    // The first callback starts the delay and later ones join its batch. The other two come at 0.1
    // s and would arrive at 0.3 s on delays of their own, yet at 0.25 s all three are out, in the
    // order in which the SDK raised them.
    app.sdk.rewarded[0].rewardReceived("reward", "coins", 5);
    app.Pass(0.1);
    app.sdk.rewarded[0].hidden("reward");
    app.sdk.interstitial[0].loaded("inter");
    EXPECT_TRUE(app.events.empty());
    app.Pass(0.15);
    EXPECT_EQ(app.events, (std::vector<std::string>{"RewardCompleted", "RewardCanceled", "InterstitialReady"}));
}

TEST(MediationAdapter, AnEventQueuedByAHandlerDuringAReplayComesWithTheNextOne) {
    AdapterApp app;
    auto* adapter = app.Started();
    // This handler runs while the queue is being replayed and makes the SDK report something new.
    // That event waits for a delay of its own and does not join the running replay: it is still
    // absent after the first 0.3 s and present after the second.
    adapter->RewardReady.Subscribe(app.owner, [&] { app.sdk.interstitial[0].loaded("inter"); });
    app.sdk.rewarded[0].loaded("reward");
    app.Pass(0.3);
    EXPECT_EQ(app.events, std::vector<std::string>{"RewardReady"});
    app.Pass(0.3);
    EXPECT_EQ(app.events, (std::vector<std::string>{"RewardReady", "InterstitialReady"}));
}

TEST(MediationAdapter, AnInterstitialThatFailsToDisplayStillEnds) {
    AdapterApp app;
    auto* adapter = app.Started();
    // Without this the adapter would take its not-ready path and the SDK would not be asked to
    // show anything.
    app.sdk.interstitialReady = true;
    adapter->ShowInterstitial(PLACE::Game);
    EXPECT_EQ(app.events, std::vector<std::string>{"InterstitialShowed"});
    EXPECT_EQ(app.sdk.calls.back(), "show inter Game");
    app.sdk.calls.clear();
    // The failure reloads the unit at once, while InterstitialClosed goes through the queue. A
    // game that paused on InterstitialShowed depends on that closing event to go on.
    app.sdk.interstitial[0].displayFailed("inter", -23);
    EXPECT_EQ(app.sdk.calls, std::vector<std::string>{"load inter"});
    app.Pass(0.3);
    EXPECT_EQ(app.events, (std::vector<std::string>{"InterstitialShowed", "InterstitialClosed"}));
}

TEST(MediationAdapter, ShowsWithNothingLoaded) {
    AdapterApp app;
    auto* adapter = app.Started();
    adapter->ShowInterstitial(PLACE::Main);
    // With nothing loaded the interstitial is reported closed within the call, so a caller waiting
    // for its end is released. A rewarded advert in the same state raises nothing, even after the
    // half second below, which outlasts the event delay.
    EXPECT_EQ(app.events, std::vector<std::string>{"InterstitialClosed"});
    EXPECT_TRUE(app.t.log.Contains("ApplovinAdsPlatform Interstitial is not Ready but called ShowInterstetial!"));
    adapter->ShowRewarded(PLACE::Main);
    app.Pass(0.5);
    EXPECT_EQ(app.events, std::vector<std::string>{"InterstitialClosed"});
    app.sdk.rewardedReady = true;
    adapter->ShowRewarded(PLACE::Shop);
    EXPECT_EQ(app.events.back(), "RewardStarted");
    EXPECT_EQ(app.sdk.calls.back(), "show reward Shop");
}

TEST(MediationAdapter, ALoadFailureRetriesAfterThreeSecondsOfGameTime) {
    AdapterApp app;
    app.Started();
    app.sdk.calls.clear();
    // The retry delay runs on scaled time. At scale zero, five seconds of frames bring no load.
    engine::Time::SetTimeScale(0);  // a popup holds the game
    app.sdk.rewarded[0].loadFailed("reward", 204);
    app.Pass(5);
    EXPECT_TRUE(app.sdk.calls.empty());
    engine::Time::SetTimeScale(1);
    // 2.9 s is still short of the three-second delay; the further 0.2 s makes 3.1 s and the load
    // goes out once.
    app.Pass(2.9);
    EXPECT_TRUE(app.sdk.calls.empty());
    app.Pass(0.2);
    EXPECT_EQ(app.sdk.calls, std::vector<std::string>{"load reward"});
}

TEST(MediationAdapter, TheBannerAlwaysSitsAtTheBottom) {
    struct Case {
        bool tablet;
        float dpi;
        std::int32_t height;
    };
    // The heights scale with the dpi over 160: at 480 the factor is 3, so 55 becomes 165 on a
    // phone and 105 becomes 315 on a tablet. At 160 dpi the 55 stays as it is.
    for (const Case c : {Case{false, 480, 165}, Case{true, 480, 315}, Case{false, 160, 55}}) {
        AdapterApp app;
        app.t.device.dpi = c.dpi;
        app.sdk.tablet = c.tablet;
        auto* adapter = app.Started();
        EXPECT_EQ(adapter->GetBannerOffset()->at(BANNER_POS::BOTTOM), 0);
        // TOP is asked for, yet the height is reported at BOTTOM and TOP stays 0. Layout code has
        // to go by the offsets and not by the position it requested.
        adapter->ShowBanner(BANNER_TYPE::BANNER, BANNER_POS::TOP, PLACE::Main);
        EXPECT_EQ(app.sdk.calls.back(), "show banner banner");
        const auto shown = *adapter->GetBannerOffset();
        EXPECT_EQ(shown.at(BANNER_POS::TOP), 0);
        EXPECT_EQ(shown.at(BANNER_POS::BOTTOM), c.height);
        adapter->HideBanners();
        EXPECT_EQ(adapter->GetBannerOffset()->at(BANNER_POS::BOTTOM), 0);
        app.Pass(0.3);
        // One RectChanged for the show and one for the hide. The offsets themselves had changed at
        // once, before either event was delivered.
        EXPECT_EQ(app.events, (std::vector<std::string>{"RectChanged", "RectChanged"}));
    }
}

TEST(MediationAdapter, WithoutAKeyOrUnitsNothingLoads) {
    AdapterApp app;
    auto* adapter = app.Make<AdsPlatformApplovin>();
    adapter->Init(true, true, true);
    EXPECT_TRUE(app.t.log.Contains("ApplovinAdsPlatform SDKKey must be setup!"));
    // A missing key stops Init before its first SDK call, so not even a user id is passed on.
    EXPECT_TRUE(app.sdk.calls.empty());
    EXPECT_FALSE(adapter->isInitialized());
    adapter->HideBanners();
    // Longer than the event delay, so an empty log means that nothing was queued and not that it
    // is still to come.
    app.Pass(0.3);
    EXPECT_TRUE(app.events.empty());  // no banner unit: no RectChanged
}

TEST(LegacyMediationAdapter, UsesTheRunningPlatformsUnitsOnceTheSdkHasStarted) {
    AdapterApp app;
    auto* adapter = app.Make<ApplovinAdsPlatform>();
    adapter->SDKKey = "key";
    // The running platform is "Test", so the Android units must not appear in the calls below. Its
    // banner unit is left out to show that a missing unit is logged and skipped while the other
    // two load.
    adapter->PlatformConfigs = {{"Android", "a-inter", "a-reward", "a-banner"}, {"Test", "t-inter", "t-reward", ""}};
    adapter->Init(true, true, true);
    // The SDK claims to be ready already, but the adapter answers no until the SDK has reported
    // its start.
    app.sdk.interstitialReady = app.sdk.rewardedReady = true;
    EXPECT_FALSE(adapter->IsInterstitialReady());
    EXPECT_FALSE(adapter->IsRewardedReady());
    app.sdk.FinishInitializing();
    EXPECT_TRUE(adapter->IsInterstitialReady());
    EXPECT_EQ(app.sdk.calls, (std::vector<std::string>{"key key", "user 0123456789abcdef0123456789abcdef",
                                                       "initialize", "load t-inter", "load t-reward"}));
    EXPECT_TRUE(app.t.log.Contains("ApplovinAdsPlatform No bannerUnitID setup for this platform - Test"));
}

TEST(LegacyMediationAdapter, AnEmptyKeyIsReportedForEachEntryOfThePlatform) {
    AdapterApp app;
    auto* adapter = app.Make<ApplovinAdsPlatform>();
    adapter->PlatformConfigs = {{"Test", "a", "b", "c"}, {"Test", "d", "e", "f"}, {"Android", "g", "h", "i"}};
    adapter->Init(true, true, true);
    // Two of the three entries are for the running platform and give one error apiece; the Android
    // entry gives none.
    EXPECT_EQ(app.t.log.Count(base::LogLevel::Error), 2);
    EXPECT_TRUE(app.sdk.calls.empty());
}

TEST(StubAdapter, PaysAtOnceAndShowsNothing) {
    AdsApp app;
    app.economy.t.files.Put("assets/Ads/Stub.json", R"({"name": "Stub", "components": [{"type": "AdsPlatformVungle"}]})");
    // Written out in full because StartService would point the store at the fake adapter; here it
    // has to be the stub's template.
    app.economy.t.files.Put("assets/ServiceConfigs/AdsService.json", R"({
        "_adsPlacesRewarded": [{"Name": "Main", "Enabled": true, "RewardCurrency": [{"currencyId": "Coins", "count": 5}]}],
        "_adsPlacesInterstitial": [{"Name": "Main", "Enabled": true}],
        "Stores": [{"Store": "GooglePlay", "AdsPlatformConfigTemplate": "Ads/Stub"}]})");
    auto* ads = app.economy.Start<AdsService>("AdsService");
    bool paid = false, shown = false, closed = false;
    EXPECT_TRUE(ads->IsAnyInterstitialReady(PLACE::Main));
    ads->ShowInterstitial(PLACE::Main, [&] { shown = true; }, [&] { closed = true; });
    // The stub reports an interstitial as ready but runs neither callback, so game code cannot
    // count on a closing call from it.
    EXPECT_FALSE(shown || closed);
    ads->ShowRewarded(PLACE::Main, "", [&] { paid = true; });
    // No frame is stepped: both the callback and the five coins arrive inside ShowRewarded.
    EXPECT_TRUE(paid);
    EXPECT_EQ(app.economy.Balance(CURRENCY::Coins), 5);
    EXPECT_FALSE(ads->GetBannerOffsets().has_value());
}

}  // namespace
}  // namespace Vexmoor::Ads::Testing
