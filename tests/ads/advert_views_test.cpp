/*
 * Builds advert views as engine objects in code and checks what they show against a live advert
 * service over a fake adapter. A test starts the service with its placement rules first, since the
 * views take their texts, readiness and cool-downs from it. It then creates the view, sets its
 * fields and enables it, or initialises it by hand. What follows is driven by events raised on the
 * fake, by frames and by clock moves. Results are read from the view's objects, the fake's call
 * list and the recorded analytics, so a test that checks a whole list first clears what start-up
 * left there.
 */
#include <gtest/gtest.h>

#include "ads/views/advert_buttons.h"
#include "ads/views/banner_ad_placer.h"
#include "ads/views/reward_ad_popup.h"
#include "tests/ads/ads_app.h"

namespace Vexmoor::Ads::Testing {
namespace {

// Gives Coins a bonus prefix, which the default wallet record lacks; the "+" in the expected
// reward texts comes from here and not from the button.
constexpr const char* kPrefixedWallet = R"({"CurrencyTypes": [{"UniqueID": "Coins", "BonusPrefix": "+"}]})";

/// A rewarded button for the placement, with a reward text and a timer, enabled.
RewardAdButton* MakeRewardButton(PLACE place, bool hideWithoutAds, bool countFromConfig, std::string customText = "") {
    engine::Object* object = engine::Object::Create("RewardButton");
    // The object stays inactive until its fields are set. The text, the timer and the hiding are
    // decided on enabling, so a button added to an active object would be judged with its
    // placement and flags still at their defaults.
    object->SetActive(false);
    auto* button = object->AddComponent<RewardAdButton>();
    engine::Object* text = engine::Object::Create("Reward", object);
    text->AddComponent<engine::Text>();
    button->RewardTextField = text->AddComponent<UI::UniversalText>();
    engine::Object* timer = engine::Object::Create("Timer", object);
    timer->AddComponent<engine::Text>();
    button->TimerTextField = timer->AddComponent<UI::UniversalText>();
    // The timer's text sits on the very object that the button switches, so hiding TimerObject
    // hides the countdown with it.
    button->TimerObject = timer;
    button->Place = place;
    button->HideButtonWithoutAds = hideWithoutAds;
    button->RewardCountFromConfig = countFromConfig;
    button->RewardCustomText = std::move(customText);
    // Enabling does the work before it returns: callers read the reward text, or find the button
    // hidden, without stepping a frame.
    object->SetActive(true);
    return button;
}

std::string TextOf(const engine::Ref<UI::UniversalText>& field) {
    // Reads the engine text beside the UniversalText on the same object, which is what the player
    // would see.
    return field->GetObject().GetComponent<engine::Text>()->GetText();
}

TEST(RewardAdButton, TheRewardTextIsBuiltFromThePlacementsRule) {
    struct Case {
        const char* what;
        PLACE place;
        bool countFromConfig;
        const char* customText;
        const char* expected;
    };
    // Shop pays 50 Coins, so it gives "+50" with the count and just the prefix "+" without it.
    // Main has a free text and no currency: "x2" takes the count's place and goes away with the
    // flag. A custom text is joined on with a blank, which stays even when nothing precedes it,
    // hence " free".
    const Case cases[] = {
        {"prefix and count", PLACE::Shop, true, "", "+50"},
        {"prefix alone", PLACE::Shop, false, "", "+"},
        {"a free reward text", PLACE::Main, true, "", "x2"},
        {"no text without the count", PLACE::Main, false, "", ""},
        {"a custom text after a blank", PLACE::Main, false, "free", " free"},
    };
    AdsApp app(kPrefixedWallet);
    app.StartService(R"("_adsPlacesRewarded": [
        {"Name": "Shop", "Enabled": true, "RewardCurrency": [{"currencyId": "Coins", "count": 50}]},
        {"Name": "Main", "Enabled": true, "Reward": "x2"}])");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* button = MakeRewardButton(c.place, false, c.countFromConfig, c.customText);
        EXPECT_EQ(TextOf(button->RewardTextField), c.expected);
        // Neither rule sets an interval, so there is no cool-down to count and the timer object
        // has to be switched off.
        EXPECT_FALSE(button->TimerObject->ActiveSelf());
    }
}

TEST(RewardAdButton, ATimerShowsTheDaysRemainderAndTheButtonHidesDuringACoolDown) {
    // Whole days are dropped: 25 h 3 min is one day and 01:03:00. A negative span loses its sign,
    // so -65 s reads 00:01:05.
    EXPECT_EQ(RewardAdButton::TimerText(std::chrono::hours(25) + std::chrono::minutes(3)), "01:03:00");
    EXPECT_EQ(RewardAdButton::TimerText(std::chrono::seconds(-65)), "00:01:05");

    AdsApp app;
    auto* ads = app.StartService(R"("_adsPlacesRewarded": [{"Name": "Shop", "Enabled": true, "MinutesInterval": 30}])");
    ads->ShowRewarded(PLACE::Shop, "");
    // The advert is cancelled, not completed, and the 30-minute interval holds all the same.
    // Clearing the events afterwards leaves the list to what the buttons report.
    app.fake->RewardCanceled.Raise();
    app.analytics->events.clear();

    auto* shown = MakeRewardButton(PLACE::Shop, false, true);
    app.Pass(0.1);
    EXPECT_TRUE(shown->TimerObject->ActiveSelf());
    // A little under 30 minutes is left, and the part of a second is cut off, so 29 min 59.9 s
    // reads 00:29:59.
    EXPECT_EQ(TextOf(shown->TimerTextField), "00:29:59");  // a frame has passed

    // With hiding on, the same cool-down makes the button switch its own object off while it is
    // being enabled.
    auto* hidden = MakeRewardButton(PLACE::Shop, true, true);
    EXPECT_FALSE(hidden->GetObject().ActiveSelf());
    // Only the visible button reported itself.
    EXPECT_EQ(app.analytics->events, std::vector<std::string>{"vx_ads_rewarded_button_showed 0 pr_placement=Shop"});
    // 31 minutes put the 30-minute interval in the past. The pass of just over a second then gives
    // the visible button time to notice and drop its timer.
    app.economy.MoveClock(31 * Vexmoor::Testing::kMinuteMillis);
    app.Pass(1.1);
    EXPECT_FALSE(hidden->GetObject().ActiveSelf());  // nothing enables it again by itself
    EXPECT_FALSE(shown->TimerObject->ActiveSelf());
}

TEST(BannerAdPlacer, ShowsItsBannerWhileEnabledAndPutsTheEarlierOneBack) {
    struct Case {
        const char* what;
        std::optional<PLACE> showing;  // the banner up when the placer is enabled
        std::vector<std::string> calls;
    };
    // Where a banner was showing, the first call listed is the test's own. Enabling hides that
    // banner and shows Shop's; disabling hides Shop's and puts the earlier one back if it was
    // another placement's. Over Loading this gives five calls. Over Shop itself nothing is put
    // back, so the list ends with a hide.
    const std::vector<Case> cases = {
        {"over another banner", PLACE::Loading,
         {"ShowBanner BANNER BOTTOM Loading", "HideBanners", "ShowBanner BANNER BOTTOM Shop", "HideBanners",
          "ShowBanner BANNER BOTTOM Loading"}},
        {"over no banner", std::nullopt, {"ShowBanner BANNER BOTTOM Shop", "HideBanners"}},
        {"over its own banner", PLACE::Shop,
         {"ShowBanner BANNER BOTTOM Shop", "HideBanners", "ShowBanner BANNER BOTTOM Shop", "HideBanners"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AdsApp app;
        auto* ads = app.StartService(R"("_adsPlacesBanner": [{"Name": "Loading", "Enabled": true, "Position": "BOTTOM"},
                                                             {"Name": "Shop", "Enabled": true, "Position": "BOTTOM"}])");
        // Drops the Init call that the adapter recorded when the service started.
        app.fake->calls.clear();
        if (c.showing) ads->ShowBanner(*c.showing);
        engine::Object* object = engine::Object::Create("Placer");
        object->SetActive(false);
        auto* placer = object->AddComponent<BannerAdPlacer>();
        placer->Place = PLACE::Shop;
        object->SetActive(true);
        object->SetActive(false);
        // The placer was already disabled. A second hide that reached the service would add calls
        // and break the exact comparison below.
        placer->Hide();  // a second hide without an enabling does nothing
        EXPECT_EQ(app.fake->calls, c.calls);
    }
}

TEST(InterstitialAdButton, EachRefreshIsACountedQuery) {
    AdsApp app;
    // With two clicks needed, the first two readiness queries answer no and the third yes.
    auto* ads = app.StartService(R"("_adsPlacesInterstitial": [{"Name": "Main", "Enabled": true, "ClicksNeedToShow": 2}])");
    engine::Object* object = engine::Object::Create("InterstitialButton");
    object->SetActive(false);
    auto* button = object->AddComponent<InterstitialAdButton>();
    button->place = PLACE::Main;
    button->hideButtonWithoutAds = true;
    object->SetActive(true);  // the first counted query hides it
    EXPECT_FALSE(object->ActiveSelf());
    // This check is itself a query and moves the count on. Without it the enabling below would be
    // the second query, and the button would hide again.
    EXPECT_FALSE(ads->IsAnyInterstitialReady(PLACE::Main));  // the second
    object->SetActive(true);
    EXPECT_TRUE(object->ActiveSelf());
}

TEST(AdsSpinner, CoversTheGameWhileARewardedAdvertRuns) {
    AdsApp app;
    auto* ads = app.StartService(R"("_adsPlacesRewarded": [{"Name": "Main", "Enabled": true}])");
    engine::Object* overlay = engine::Object::Create("Spinner");
    overlay->AddComponent<AdsSpinner>();
    // The overlay is active when created and hides itself within this frame.
    app.economy.t.Step();
    EXPECT_FALSE(overlay->ActiveSelf());
    // The fake raises RewardStarted inside the show call, so the overlay is up with no frame in
    // between; the completion takes it down just as directly.
    ads->ShowRewarded(PLACE::Main, "");
    EXPECT_TRUE(overlay->ActiveSelf());
    app.fake->RewardCompleted.Raise();
    EXPECT_FALSE(overlay->ActiveSelf());
}

TEST(RewardAdPopup, ShowsTheFirstRewardsCountOrZero) {
    AdsApp app;
    app.StartService(R"("_adsPlacesRewarded": [{"Name": "Main", "Enabled": true,
        "RewardCurrency": [{"currencyId": "Coins", "count": 40}]}, {"Name": "Shop", "Enabled": true}])");
    engine::Object* object = engine::Object::Create("RewardAd");
    auto* popup = object->AddComponent<RewardAdPopup>();
    popup->RewardCountText = engine::Object::Create("Count", object)->AddComponent<engine::Text>();
    popup->_rewardIconLoader = engine::Object::Create("Icon", object)->AddComponent<UI::IconLoader>();
    // The button starts on Loading, which has no rule here, so finding Main on it later proves
    // that the popup's Init handed its placement on.
    popup->AdButton = MakeRewardButton(PLACE::Loading, false, true);
    popup->Init(PLACE::Main);
    EXPECT_EQ(popup->RewardCountText->GetText(), "+ 40");
    EXPECT_EQ(popup->AdButton->GetPlace(), PLACE::Main);
    popup->Init(PLACE::Shop);
    // Shop's rule has no currency reward. The count is written as zero, so Main's 40 does not
    // linger in the reused popup.
    EXPECT_EQ(popup->RewardCountText->GetText(), "+ 0");
    // The text still holds "+ 0" from Shop, so reading "+ 40" afterwards proves that Init wrote
    // the count without an icon loader.
    popup->_rewardIconLoader = nullptr;
    popup->Init(PLACE::Main);
    EXPECT_EQ(popup->RewardCountText->GetText(), "+ 40") << "no icon loader: the count shows all the same";
}

}  // namespace
}  // namespace Vexmoor::Ads::Testing
