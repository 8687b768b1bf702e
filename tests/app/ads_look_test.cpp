/*
 * Plays the shipped game without a visible window and checks its simulated adverts both by state
 * and by picture. Game starts over a fresh data folder, accepts the consent popup and runs on to
 * the game screen; the tests then step frames, press buttons and compare coins, popups and pixels.
 * The steps between actions give popups and adverts time to load, ease in and close.
 */
#include <gtest/gtest.h>

#include "ads/views/reward_ad_popup.h"
#include "app/desktop_host.h"
#include "desktop/sdl_window.h"
#include "engine/core/world.h"
#include "engine/ui/selectable.h"
#include "framework/contracts/ads_manager.h"
#include "framework/contracts/currency_manager.h"
#include "framework/services/service_locator.h"
#include "tests/app/shipped_game.h"
#include "tests/support/test_app.h"
#include "ui/popups/popups_manager.h"

namespace {

using Vexmoor::CURRENCY;
using Vexmoor::PLACE;
using Vexmoor::POPUP;

/// The shipped game, headless, past the consent popup and into the game screen, with its
/// simulated adverts.
/// The data folder comes first, so that it outlives the game over it.
struct GameData {
    test::TempFiles data;
};

// Bases are built from left to right, so the data folder already exists when its path is passed to
// ShippedGame. As an ordinary member it would be built too late.
struct Game : GameData, test::ShippedGame {
    Game() : ShippedGame(data.PersistentDataPath()) {
        AcceptConsent();
        Step(300);
    }
    Vexmoor::Ads::IAdsManager& Ads() { return *Vexmoor::ServiceLocator::Get<Vexmoor::Ads::IAdsManager>(); }
    std::int32_t Coins() {
        return Vexmoor::ServiceLocator::Get<Vexmoor::Currency::ICurrencyManager>()->GetCurrency(CURRENCY::Coins);
    }
    // Gives null when no advert is on screen, which the reward test uses to see that it has gone.
    engine::Object* Advert() { return engine::World::Current().ActiveScene().FindRoot("SimulatedAdvert"); }
    void PressOnAdvert() {
        engine::Object* advert = Advert();
        // A failed ASSERT leaves just this helper, and the calling test runs on.
        ASSERT_NE(advert, nullptr);
        advert->Find("Card/Close")->GetComponent<engine::Button>()->Press();
    }
    /// The sum of red, green and blue at a pixel of the last frame.
    int Brightness(int x, int y) {
        const auto image = host->Window().Capture();
        // Pixels are stored row by row from the top, four bytes each: in an image 540 wide, pixel
        // (270, 2) starts at (2 * 540 + 270) * 4 = 5400. The point must lie inside the image.
        const auto* p = &image->rgba[static_cast<std::size_t>((y * image->width + x) * 4)];
        return p[0] + p[1] + p[2];
    }
};

TEST(AdsLook, TheBannerSitsAlongTheBottomOfTheGameScreen) {
    Game game;
    ASSERT_EQ(engine::World::Current().ActiveScene().buildIndex, 1);
    EXPECT_TRUE(game.Ads().IsBannerShowed());
    const auto offsets = game.Ads().GetBannerOffsets();
    ASSERT_TRUE(offsets);
    const int height = offsets->at(Vexmoor::Ads::BANNER_POS::BOTTOM);
    EXPECT_GT(height, 0);
    game.Step(2);
    game.Shoot("ads_banner_over_game.png");
    // With a banner 100 high, this samples y = 910, the middle of the strip, and the next line y =
    // 820, 40 pixels above its upper edge. The sums can reach 765.
    EXPECT_LT(game.Brightness(270, 960 - height / 2), 200);            // the dark strip
    EXPECT_GT(game.Brightness(270, 960 - height - 40), 400);           // the light sky above it
}

TEST(AdsLook, ARewardedAdvertWatchedOutPaysOnceAndOneClosedEarlyPaysNothing) {
    Game game;
    game.Popups().ShowPopupAsync<Vexmoor::Ads::RewardAdPopup>(
        POPUP::RewardAd, Vexmoor::UI::PopupShow::STACK,
        std::function<void(Vexmoor::Ads::RewardAdPopup&)>(
            [](Vexmoor::Ads::RewardAdPopup& popup) { popup.Init(PLACE::Not_enough_coins); }));
    game.Step(90);  // the advert loads a second after start-up, and the popup eases in
    ASSERT_TRUE(game.Popups().IsPopupShowing(POPUP::RewardAd));
    game.Shoot("ads_reward_popup.png");
    const std::int32_t before = game.Coins();
    game.Press("Panel/Watch");
    game.Step(60);
    ASSERT_NE(game.Advert(), nullptr);
    EXPECT_TRUE(game.Ads().IsAdsShowedNow());
    game.Shoot("ads_placeholder_advert.png");
    // The advert has to run to its end before it is closed, since the reward depends on that.
    game.Step(300);
    game.PressOnAdvert();
    game.Step(60);
    EXPECT_EQ(game.Coins(), before + 25);
    EXPECT_EQ(game.Advert(), nullptr);
    EXPECT_FALSE(game.Popups().IsPopupShowing(POPUP::RewardAd));
    // The extra frames would let a second, late payment show up.
    game.Step(120);
    EXPECT_EQ(game.Coins(), before + 25);

    game.Popups().ShowPopupAsync<Vexmoor::Ads::RewardAdPopup>(
        POPUP::RewardAdWatched, Vexmoor::UI::PopupShow::STACK,
        std::function<void(Vexmoor::Ads::RewardAdPopup&)>(
            [](Vexmoor::Ads::RewardAdPopup& popup) { popup.Init(PLACE::Not_enough_coins); }));
    game.Step(60);
    ASSERT_TRUE(game.Popups().IsPopupShowing(POPUP::RewardAdWatched));
    game.Shoot("ads_reward_watched_popup.png");
    game.Press("Panel/Close");
    game.Step(60);

    // The earlier advert has been used up, so another must have loaded by now.
    ASSERT_TRUE(game.Ads().IsAnyRewardedReady(PLACE::Game));
    game.Ads().ShowRewarded(PLACE::Game, "");
    game.Step(60);
    // Just 60 frames in, against 360 for the advert that paid, so this closes it early.
    game.PressOnAdvert();
    game.Step(120);
    EXPECT_EQ(game.Coins(), before + 25);
    EXPECT_FALSE(game.Ads().IsAdsShowedNow());
}

}  // namespace
