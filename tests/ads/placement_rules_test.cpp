/*
 * Checks how two advert services turn JSON placement entries into answers, shown adverts, rewards
 * and rests. Each test builds an AdsApp, starts a service over a rules text and then plays the
 * advert SDK's part through `app.fake`: flags say whether an advert is loaded, and raised events
 * stand for a close or a reward. Results are read from the service's answers, the fake's call
 * list, the log, the wallet and recorded analytics. The typed tests run once per service and pin
 * shared behaviour; the plain tests at the end pin the timing in which the services differ.
 */
#include <gtest/gtest.h>

#include "tests/ads/ads_app.h"

namespace Vexmoor::Ads::Testing {
namespace {

/// Starts one of the two services that share the placement rules.
struct Live {
    // Both Start functions take the same arguments but return different instantiations of
    // AdsServiceCore, so the typed tests hold the result in `auto*` and use only what both offer.
    static AdsServiceCore<ServiceWithConfig>* Start(AdsApp& app, const std::string& rules) { return app.StartService(rules); }
};
struct Older {
    static AdsServiceCore<Service>* Start(AdsApp& app, const std::string& rules) { return app.StartManager(rules); }
};

// The fixture is stateless. Each test makes its own AdsApp, so counters, clocks and wallets never
// carry over between tests or between the two services.
template <typename T>
class PlacementRules : public ::testing::Test {};
using Services = ::testing::Types<Live, Older>;
// The suite has to be bound to its type list before the first TYPED_TEST that uses it.
TYPED_TEST_SUITE(PlacementRules, Services);

struct ReadinessCase {
    const char* what;
    // Members of the service's record, written without the outer braces.
    std::string rules;
    PLACE place;
    bool adapterReady;
    // The length matters as well as the values: the test asks exactly this many times, and asking
    // can itself move the click counter.
    std::vector<bool> answers;  // of successive readiness questions
    const char* logLine;        // expected somewhere in the log, or null
};

// Entries match by name, ignoring case, and an entry without Enabled counts as disabled. In the
// two-entry case the disabled entry stands first and blocks the placement although an enabled one
// follows.
TYPED_TEST(PlacementRules, InterstitialReadinessFollowsTheEntries) {
    // With ClicksNeedToShow 3 the first three questions are refused and counted, so the fourth is
    // answered true. The fifth is true as well, because a question that passes does not start the
    // count again.
    const std::vector<ReadinessCase> cases = {
        {"an empty record", "", PLACE::Main, true, {false}, "Place with name (Main) was not founded"},
        {"a plain entry", R"("_adsPlacesInterstitial": [{"Name": "Main", "Enabled": true}])", PLACE::Main, true,
         {true, true}, nullptr},
        {"names ignore case", R"("_adsPlacesInterstitial": [{"Name": "main", "Enabled": true}])", PLACE::Main, true,
         {true}, nullptr},
        {"a name of no member is Loading", R"("_adsPlacesInterstitial": [{"Name": "Nowhere", "Enabled": true}])",
         PLACE::Loading, true, {true}, "PLACE doesn't contain any values with name: Nowhere"},
        {"a disabled entry blocks", R"("_adsPlacesInterstitial": [{"Name": "Main"}, {"Name": "Main", "Enabled": true}])",
         PLACE::Main, true, {false}, nullptr},
        {"interstitials switched off",
         R"("_interstitialEnabled": false, "_adsPlacesInterstitial": [{"Name": "Main", "Enabled": true}])", PLACE::Main,
         true, {false}, "IsInterstitialReady _interstitialEnabled false"},
        {"three refused queries first",
         R"("_adsPlacesInterstitial": [{"Name": "Game", "Enabled": true, "ClicksNeedToShow": 3}])", PLACE::Game, true,
         {false, false, false, true, true}, nullptr},
        {"refused queries count while nothing is loaded",
         R"("_adsPlacesInterstitial": [{"Name": "Game", "Enabled": true, "ClicksNeedToShow": 1}])", PLACE::Game, false,
         {false, false}, nullptr},
        {"another placement's entry", R"("_adsPlacesInterstitial": [{"Name": "Game", "Enabled": true}])", PLACE::Main,
         true, {false}, "Intertstitial Place with name (Main) was not founded"},
    };
    // A fresh app per row is needed because the click counter lives on between questions; a shared
    // service would let one row's questions count towards another's.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AdsApp app;
        auto* ads = TypeParam::Start(app, c.rules);
        app.fake->interstitialReady = c.adapterReady;
        std::vector<bool> answers;
        for (std::size_t i = 0; i < c.answers.size(); ++i) answers.push_back(ads->IsAnyInterstitialReady(c.place));
        // In the row with ClicksNeedToShow 1 the first question is refused by the counter and the
        // second by the unloaded adapter. Loading the advert then gives true at once, which shows
        // that the earlier refusal used up the count.
        if (!c.adapterReady) {
            // Once the counter is through, the adapter alone refuses.
            app.fake->interstitialReady = true;
            EXPECT_TRUE(ads->IsAnyInterstitialReady(c.place));
        }
        EXPECT_EQ(answers, c.answers);
        if (c.logLine != nullptr) {
            EXPECT_TRUE(app.economy.t.log.Contains(c.logLine));
        }
    }
}

// When a placement has several entries, the look-ups do not all read the same one, so a change to
// the search order of one look-up can break this test while the others still agree.
TYPED_TEST(PlacementRules, RewardedReadinessAndLookUpsFollowTheEntries) {
    AdsApp app;
    auto* ads = TypeParam::Start(app, R"("_adsPlacesRewarded": [
        {"Name": "Shop", "Enabled": true, "Reward": "x2", "CustomData": "first"},
        {"Name": "Shop", "Enabled": true, "Reward": "25", "CustomData": "second",
         "RewardCurrency": [{"currencyId": "Coins", "count": 25}], "MinutesInterval": 7},
        {"Name": "Main", "Enabled": true, "Reward": "40"}, {"Name": "Main", "Enabled": true, "Reward": "lots"},
        {"Name": "Game", "Enabled": false}])");
    struct Case {
        PLACE place;
        bool ready;
        const char* rewardString;
        std::int32_t rewardInt;
        const char* customData;
        std::int32_t minutes;
        std::size_t currencies;
    };
    // Shop has two entries: the reward string and number come from the last ("25", 25), but the
    // custom data from the first ("first"). For Main the last reward is "lots", which is no
    // number, so the integer is 0 and does not fall back to the earlier "40". Disabled Game and
    // absent Promo give empty values and zeros.
    const Case cases[] = {
        {PLACE::Shop, true, "25", 25, "first", 7, 1},
        {PLACE::Main, true, "lots", 0, "", 0, 0},
        {PLACE::Game, false, "", 0, "", 0, 0},
        {PLACE::Promo, false, "", 0, "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.place));
        EXPECT_EQ(ads->IsAnyRewardedReady(c.place), c.ready);
        EXPECT_EQ(ads->GetAdsPlaceRewardString(c.place), c.rewardString);
        EXPECT_EQ(ads->GetAdsPlaceRewardInt(c.place), c.rewardInt);
        EXPECT_EQ(ads->GetRewardCustomData(c.place), c.customData);
        EXPECT_EQ(ads->GetAdsPlaceMinutesInterval(c.place), c.minutes);
        EXPECT_EQ(ads->GetAdsPlaceRewardCurrency(c.place).size(), c.currencies);
    }
    EXPECT_TRUE(app.economy.t.log.Contains("Reward Place with name (Promo) was not founded"));
    // Shop was ready a moment ago under the same rules, so this shows that permission from the
    // entries is not enough without a loaded advert.
    app.fake->rewardedReady = false;
    EXPECT_FALSE(ads->IsAnyRewardedReady(PLACE::Shop));
}

TYPED_TEST(PlacementRules, BannerEntriesChooseWhereTheBannerShows) {
    struct Case {
        const char* what;
        std::string rules;
        PLACE place;
        std::vector<std::string> calls;
    };
    // In the first row the last entry names no BannerType and the banner comes out as BANNER, not
    // the SMART of the entry before it: the winning entry is used whole, and missing fields are
    // not filled from earlier ones.
    const std::vector<Case> cases = {
        {"the last entry wins",
         R"("_adsPlacesBanner": [{"Name": "Main", "Enabled": true, "BannerType": "SMART", "Position": "BOTTOM"},
                                 {"Name": "Main", "Enabled": true, "Position": "TOP"}])",
         PLACE::Main, {"ShowBanner BANNER TOP Main"}},
        {"a disabled entry stops it",
         R"("_adsPlacesBanner": [{"Name": "Main"}, {"Name": "Main", "Enabled": true, "Position": "TOP"}])", PLACE::Main,
         {}},
        {"no entry, no banner", R"("_adsPlacesBanner": [{"Name": "Shop", "Enabled": true}])", PLACE::Main, {}},
        {"banners switched off", R"("_bannerEnabled": false, "_adsPlacesBanner": [{"Name": "Main", "Enabled": true}])",
         PLACE::Main, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AdsApp app;
        auto* ads = TypeParam::Start(app, c.rules);
        // The whole call list is compared below, so anything recorded during start-up has to go
        // first.
        app.fake->calls.clear();
        int shown = 0;
        ads->BannerShowed.Subscribe(app.owner, [&] { ++shown; });
        ads->ShowBanner(c.place);
        EXPECT_EQ(app.fake->calls, c.calls);
        EXPECT_EQ(ads->IsBannerShowed(), !c.calls.empty());
        EXPECT_EQ(shown, c.calls.empty() ? 0 : 1);
    }
}

TYPED_TEST(PlacementRules, ACompletedRewardPaysEachCurrencyOnceAndReportsIt) {
    AdsApp app;
    auto* ads = TypeParam::Start(app, R"("_adsPlacesRewarded": [{"Name": "Main", "Enabled": true,
        "RewardCurrency": [{"currencyId": "Coins", "count": 30}, {"currencyId": "hint", "count": 2}]}])");
    // Events and callbacks write into one list, so the comparison checks their order relative to
    // each other as well as their number.
    std::vector<std::string> seen;
    const base::Lifetime& owner = app.owner;
    ads->RewardStarted.Subscribe(owner, [&](PLACE p) { seen.push_back("started " + ToString(p)); });
    ads->RewardCompleted.Subscribe(owner, [&](PLACE p, const std::string& custom) {
        seen.push_back("completed " + ToString(p) + " " + custom);
    });
    ads->RewardCanceled.Subscribe(owner, [&](PLACE p) { seen.push_back("canceled " + ToString(p)); });
    ads->ShowRewarded(PLACE::Main, "double", [&] { seen.push_back("success"); }, [&] { seen.push_back("failure"); });
    EXPECT_TRUE(ads->IsAdsShowedNow());
    EXPECT_TRUE(engine::Audio::IsPaused());
    // Raising the adapter's event is what ends the advert here. It pays the currencies, resumes
    // the audio and clears the showing state, all checked below.
    app.fake->RewardCompleted.Raise();
    app.fake->RewardCanceled.Raise();  // the closing, after the reward: ignored
    EXPECT_EQ(seen, (std::vector<std::string>{"started Main", "completed Main double", "success"}));
    EXPECT_EQ(app.economy.Balance(CURRENCY::Coins), 30);
    // The entry spells the currency "hint", yet CURRENCY::Hint is credited, so currency names are
    // matched without regard to case.
    EXPECT_EQ(app.economy.Balance(CURRENCY::Hint), 2);
    EXPECT_FALSE(engine::Audio::IsPaused());
    EXPECT_FALSE(ads->IsAdsShowedNow());
    const std::vector<std::string> sent = app.analytics->events;
    EXPECT_NE(std::find(sent.begin(), sent.end(), "vx_ads_rewarded_showed 0 pr_placement=Main"), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), "vx_ads_rewarded_complete 0 pr_placement=Main"), sent.end());
    // The late closing is left out of analytics too, not just out of the event list.
    EXPECT_EQ(std::find(sent.begin(), sent.end(), "vx_ads_rewarded_canceled 0 pr_placement=Main"), sent.end());

    // The closing reported first: a cancel, and the reward still pays.
    seen.clear();
    ads->ShowRewarded(PLACE::Main, "", [&] { seen.push_back("success"); }, [&] { seen.push_back("failure"); });
    app.fake->RewardCanceled.Raise();
    app.fake->RewardCompleted.Raise();
    // One show can therefore run both callbacks, failure and then success, so a caller must not
    // take failure as the final word. The space after the last "Main" is the separator before
    // empty custom data.
    EXPECT_EQ(seen, (std::vector<std::string>{"started Main", "canceled Main", "failure", "completed Main ", "success"}));
    EXPECT_EQ(app.economy.Balance(CURRENCY::Coins), 60);
}

TYPED_TEST(PlacementRules, ARewardedAdvertThatIsNotLoadedReportsAnErrorWithoutTheFailureCallback) {
    AdsApp app;
    auto* ads = TypeParam::Start(app, R"("_adsPlacesRewarded": [{"Name": "Shop", "Enabled": true}])");
    app.fake->rewardedReady = false;
    std::vector<std::string> seen;
    ads->RewardErrorShowed.Subscribe(app.owner, [&](PLACE p) { seen.push_back(ToString(p)); });
    ads->ShowRewarded(PLACE::Shop, "", {}, [&] { seen.push_back("failure"); });
    // Comparing the whole list also proves that the failure callback did not run for the unloaded
    // advert.
    EXPECT_EQ(seen, std::vector<std::string>{"Shop"});
    EXPECT_FALSE(ads->IsAdsShowedNow());
    // Refused by the rules: the failure callback, and the adapter is never asked.
    ads->ShowRewarded(PLACE::Promo, "", {}, [&] { seen.push_back("failure"); });
    EXPECT_EQ(seen.back(), "failure");
    EXPECT_EQ(std::count(app.fake->calls.begin(), app.fake->calls.end(), "ShowRewarded Shop"), 0);
}

TYPED_TEST(PlacementRules, ACoolDownRunsFromTheAcceptedShowAcrossARestart) {
    const std::string rules = R"("_adsPlacesRewarded": [{"Name": "Shop", "Enabled": true, "MinutesInterval": 30}])";
    AdsApp first;
    auto* ads = TypeParam::Start(first, rules);
    ads->ShowRewarded(PLACE::Shop, "");
    first.fake->RewardCanceled.Raise();  // closed early: the cool-down runs all the same
    EXPECT_FALSE(ads->IsAnyRewardedReady(PLACE::Shop));
    EXPECT_NEAR(ads->GetTimeForRewardedReady(PLACE::Shop).count(), 30 * 60, 1);
    // The first run has to quit before the second app is built over its saved state.
    first.economy.t.Quit();

    // The other service reads the same key.
    AdsApp second(AdsApp::kWallet, &first.economy);
    // The clock is set before the second service starts, one minute short of the 30-minute
    // interval. The later move of two minutes brings it to 31, so the remaining time falls to
    // about minus 60 seconds: it is not clamped at zero.
    second.economy.t.clock.wallMillis = first.economy.t.clock.wallMillis + 29 * Vexmoor::Testing::kMinuteMillis;
    // The two services are unrelated pointer types, so both arms are cast to the shared interface
    // to give the conditional one type. Only the chosen service is started.
    IAdsManager* again = std::is_same_v<TypeParam, Live> ? static_cast<IAdsManager*>(Older::Start(second, rules))
                                                          : static_cast<IAdsManager*>(Live::Start(second, rules));
    EXPECT_FALSE(again->IsAnyRewardedReady(PLACE::Shop));
    second.economy.MoveClock(2 * Vexmoor::Testing::kMinuteMillis);
    EXPECT_TRUE(again->IsAnyRewardedReady(PLACE::Shop));
    EXPECT_LT(again->GetTimeForRewardedReady(PLACE::Shop).count(), 0);
}

TYPED_TEST(PlacementRules, OnATestLabDeviceThereIsNoAdapter) {
    AdsApp app;
    app.economy.t.device.androidSystemSettings["firebase.test.lab"] = "true";
    auto* ads = TypeParam::Start(app, R"("_adsPlacesInterstitial": [{"Name": "Main", "Enabled": true}])");
    // Loaded does not imply that adverts are available: the service finishes loading with no
    // adapter, and callers have to ask separately.
    EXPECT_TRUE(ads->IsLoaded());
    EXPECT_FALSE(ads->IsAdsAvailibleOnThisStore());
    // The same entry is ready in the ordinary readiness test, so the refusal comes from the absent
    // adapter and not from the rules.
    EXPECT_FALSE(ads->IsAnyInterstitialReady(PLACE::Main));
    EXPECT_FALSE(ads->GetBannerOffsets().has_value());
    bool closed = false;
    ads->ShowInterstitial(PLACE::Main, {}, [&] { closed = true; });
    EXPECT_FALSE(closed);  // without an adapter no callback comes
    EXPECT_EQ(ads->GetInterstitialCustomData(PLACE::Main), "");
}

// The two services differ in when the rest between interstitials begins.

TEST(LiveServiceRest, RunsFromEachCloseAndEachCompletedReward) {
    AdsApp app;
    auto* ads = app.StartService(R"("_interstitialInterval": 60, "_interstitialIntervalAfterRewarded": 2,
        "_adsPlacesInterstitial": [{"Name": "Main", "Enabled": true}],
        "_adsPlacesRewarded": [{"Name": "Shop", "Enabled": true}])");
    ads->ShowInterstitial(PLACE::Main);
    app.fake->InterstitialClosed.Raise();
    EXPECT_FALSE(ads->IsAnyInterstitialReady(PLACE::Main));
    EXPECT_TRUE(app.economy.t.log.Contains("IsInterstitialReady _timerInterstitial not ended"));
    // Ten seconds into the 60-second rest a completed reward replaces what is left of it with the
    // 2-second one. The interstitial is still refused at 11.9 seconds and ready at 12.1, long
    // before the first rest would have ended.
    app.Pass(10);
    ads->ShowRewarded(PLACE::Shop, "");
    app.fake->RewardCompleted.Raise();
    app.Pass(1.9);
    EXPECT_FALSE(ads->IsAnyInterstitialReady(PLACE::Main));
    app.Pass(0.2);
    EXPECT_TRUE(ads->IsAnyInterstitialReady(PLACE::Main));
}

TEST(LiveServiceRest, APlacementWithItsOwnIntervalIgnoresTheGlobalRest) {
    AdsApp app;
    auto* ads = app.StartService(R"("_interstitialInterval": 600, "_adsPlacesInterstitial": [
        {"Name": "Game", "Enabled": true, "IntervalSeconds": 30}, {"Name": "Game"}])");
    // Nothing has been shown yet, so the placement's own interval does not hold back the first
    // advert. The second entry is disabled, yet it does not block the placement here.
    EXPECT_TRUE(ads->IsAnyInterstitialReady(PLACE::Game));
    ads->ShowInterstitial(PLACE::Game);
    app.fake->InterstitialClosed.Raise();
    // 29 seconds after the close is still inside the placement's 30; the next step makes it 30.5.
    app.Pass(29);
    EXPECT_FALSE(ads->IsAnyInterstitialReady(PLACE::Game));
    app.Pass(1.5);
    EXPECT_TRUE(ads->IsAnyInterstitialReady(PLACE::Game));  // the global rest of 600 s still runs
    EXPECT_GT(ads->InterstitialRestSeconds(), 0);
}

TEST(OlderServiceRest, RunsFromTheShowAndFromTheAcceptedReward) {
    AdsApp app;
    auto* ads = app.StartManager(R"("_interstitialInterval": 30, "_interstitialIntervalAfterRewarded": 2,
        "_adsPlacesInterstitial": [{"Name": "Main", "Enabled": true}],
        "_adsPlacesRewarded": [{"Name": "Shop", "Enabled": true}])");
    ads->ShowInterstitial(PLACE::Main);
    app.Pass(40);  // the advert stays open longer than the rest
    app.fake->InterstitialClosed.Raise();
    // The 30-second rest began at the show and ran out while the advert was open, and the close
    // starts no new one. The live service would begin its rest at this close.
    EXPECT_TRUE(ads->IsAnyInterstitialReady(PLACE::Main));
    ads->ShowRewarded(PLACE::Shop, "");
    app.Pass(2.1);
    // The rewarded advert is still open at this point, with neither a reward nor a close raised.
    // The 2-second rest has already passed since the show, so the interstitial is allowed.
    EXPECT_TRUE(ads->IsAnyInterstitialReady(PLACE::Main));
    app.fake->RewardCanceled.Raise();
    EXPECT_TRUE(app.economy.t.log.Contains("AdsManager is deprecated! Use AdsService instead"));
}

}  // namespace
}  // namespace Vexmoor::Ads::Testing
