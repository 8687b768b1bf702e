/*
 * Checks the component that links screens and adverts: the first screen shown may bring a banner,
 * and a fully watched rewarded advert brings a popup and its coins. Tests raise the screen events
 * and the fake adapter's events by hand, then read the adapter's call log, the open popups and the
 * balance.
 */
#include <gtest/gtest.h>

#include "ads/views/reward_ad_popup.h"
#include "game/promo/word_ads_manager.h"
#include "game/screens/screen_manager.h"
#include "tests/ads/ads_app.h"
#include "ui/popups/popups_manager.h"

namespace Vexmoor::Ads::Testing {
namespace {

using Words::ScreenManager;
using Words::WordAdsManager;

// A fragment without outer braces, handed to StartService. The 25 coins are the amount that the
// rewarded test expects in the balance.
constexpr const char* kRules = R"("_adsPlacesBanner": [{"Name": "Loading", "Enabled": true, "Position": "BOTTOM"}],
    "_adsPlacesRewarded": [{"Name": "Not_enough_coins", "Enabled": true,
                            "RewardCurrency": [{"currencyId": "Coins", "count": 25}]}])";

/// The advert service over a fake adapter, the popup service, and the glue on an object whose
/// services were injected before its first frame, as the start-up loader does for its children.
struct GlueApp : AdsApp {
    AdsService* ads = nullptr;
    UI::IPopupsManager* popups = nullptr;

    // The popup template is stored before anything can open it, and both services run before the
    // component has its services resolved. The step gives the component its first frame, and
    // clearing the log afterwards leaves out calls made during start-up.
    explicit GlueApp(bool bannerReady) {
        economy.t.app->Types().Register<WordAdsManager>();
        economy.t.files.Put("assets/Popups/RewardAdWatched.json",
                            R"({"name": "RewardAdWatched", "components": [{"type": "RewardAdPopup", "PopupUniqueID": "RewardAdWatched"}]})");
        popups = economy.Start<UI::PopupsManager>("Popups");
        ads = StartService(kRules);
        fake->bannerReady = bannerReady;
        engine::Object* object = engine::Object::Create("WordAds");
        ServiceLocator::ResolveServicesInComponent(*object->AddComponent<WordAdsManager>());
        economy.t.Step();
        fake->calls.clear();
    }
    int BannerAsks() const {
        // Entries begin with the call's name, as in "ShowBanner BANNER BOTTOM Loading", so the
        // prefix is enough to count them whatever the arguments.
        return static_cast<int>(std::count_if(fake->calls.begin(), fake->calls.end(),
                                              [](const std::string& c) { return c.starts_with("ShowBanner"); }));
    }
};

TEST(WordAdsManager, AsksForTheLoadingBannerOnceAtTheFirstScreenAndOnlyWhenOneIsReady) {
    for (const bool ready : {true, false}) {
        SCOPED_TRACE(ready);
        GlueApp app(ready);
        ScreenManager::OnShowingScreen().Raise("main");
        // From here on a banner is ready in both passes. In the pass that began without one the
        // count must still be 0, which shows that a missed first screen is not made up for later.
        app.fake->bannerReady = true;
        ScreenManager::OnShowingScreen().Raise("game");
        ScreenManager::OnShowingScreen().Raise("main");
        EXPECT_EQ(app.BannerAsks(), ready ? 1 : 0);
        if (ready) {
            EXPECT_EQ(app.fake->calls.front(), "ShowBanner BANNER BOTTOM Loading");
        }
    }
}

TEST(WordAdsManager, EveryWatchedAdvertOpensOneRewardPopupForItsPlacementAndOneClosedEarlyNone) {
    // Both adverts run in the same app, so the single popup and the 25 coins at the end also show
    // that the cancelled one left nothing behind to be paid later.
    GlueApp app(false);
    app.ads->ShowRewarded(PLACE::Not_enough_coins, "");
    app.fake->RewardCanceled.Raise();
    app.economy.t.Step(5);
    EXPECT_EQ(app.popups->GetOpenPopupsCount(), 0);
    EXPECT_EQ(app.economy.Balance(CURRENCY::Coins), 0);

    app.ads->ShowRewarded(PLACE::Not_enough_coins, "");
    app.fake->RewardCompleted.Raise();
    app.economy.t.Step(5);
    EXPECT_EQ(app.popups->GetOpenPopupsCount(), 1);
    auto* popup = app.popups->GetCurrentPopup<RewardAdPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetPopupUniqueID(), POPUP::RewardAdWatched);
    EXPECT_EQ(app.economy.Balance(CURRENCY::Coins), 25);
}

}  // namespace
}  // namespace Vexmoor::Ads::Testing
