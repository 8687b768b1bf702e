/*
 * Measures where popups and counters land on screen at five window shapes and checks that they fit
 * and keep apart. The fixture starts a new player's game at the shape given by the parameter, and
 * each test brings up one view, lets time pass and compares boxes in window pixels. The area a
 * popup may use is worked out from the banner offsets the advert service reports, so the limits
 * follow the banner of the running game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "engine/core/transform.h"
#include "framework/constants/constants.h"
#include "framework/contracts/ads_manager.h"
#include "framework/services/service_locator.h"
#include "game/hud/sun_controller.h"
#include "game/hud/ui_controller.h"
#include "game/play/game_manager.h"
#include "game/screens/screen_manager.h"
#include "tests/app/screen_box.h"
#include "tests/app/shipped_game.h"
#include "tests/support/temp_files.h"
#include "ui/popups/popups_manager.h"

namespace {

using Vexmoor::POPUP;

using test::Box;
using test::Describe;
using test::OnScreen;

/// The shipped game, headless, for a new player at a phone's, a narrow and a tablet's shape, and at
/// two landscape windows: what the first levels show must stay whole on screen, clear of the advert
/// banner, and must not overlap.
class WindowFit : public ::testing::TestWithParam<std::array<int, 2>> {
protected:
    // Declared before the game, which is built from its path; members are destroyed in reverse
    // order, so the folder outlives the game that uses it.
    test::TempFiles data;
    test::ShippedGame game{data.PersistentDataPath(), GetParam()[0], GetParam()[1]};

    void SetUp() override {
        // A fatal failure here keeps the test body from running, so the tests use the game without
        // checking the host again.
        ASSERT_TRUE(game.host);
        game.AcceptConsent();
        game.Pass(4);
    }

    /// The part of the window a popup may use: all of it but the banner's strip.
    Box Usable() {
        // Heights are counted from the bottom edge upward. In a 540 by 960 window a bottom banner
        // of 80 would give the box 0, 80, 540, 960, and a top banner of 80 would give 0, 0, 540,
        // 880. Without the advert service or its offsets the whole window counts as usable.
        float bottom = 0;
        float top = static_cast<float>(GetParam()[1]);
        if (auto* ads = Vexmoor::ServiceLocator::Get<Vexmoor::Ads::IAdsManager>(true)) {
            const auto offsets = ads->GetBannerOffsets();
            if (offsets && offsets->contains(Vexmoor::Ads::BANNER_POS::BOTTOM)) {
                bottom = static_cast<float>(offsets->at(Vexmoor::Ads::BANNER_POS::BOTTOM));
            }
            if (offsets && offsets->contains(Vexmoor::Ads::BANNER_POS::TOP)) {
                top -= static_cast<float>(offsets->at(Vexmoor::Ads::BANNER_POS::TOP));
            }
        }
        return {0, bottom, static_cast<float>(GetParam()[0]), top};
    }
    /// Whether a box lies inside another, with a pixel for rounding.
    static bool Inside(const Box& inner, const Box& outer) {
        // The pixel is allowed on each side by itself: with an outer left edge of 0, an inner one
        // at -0.6 passes and one at -1.5 does not.
        return inner.left >= outer.left - 1 && inner.right <= outer.right + 1 && inner.bottom >= outer.bottom - 1 &&
               inner.top <= outer.top + 1;
    }
};

TEST_P(WindowFit, TheShopAndTheSkinsStayWholeAboveTheBanner) {
    const std::pair<POPUP, const char*> cards[] = {{POPUP::Shop, "Panel/Card"}, {POPUP::SkinsShop, "Panel/Dialog/Card"}};
    for (const auto& [popup, path] : cards) {
        SCOPED_TRACE(static_cast<int>(popup));
        game.Popups().ShowPopupAsync(popup, Vexmoor::UI::PopupShow::STACK);
        game.Pass(1);
        ASSERT_TRUE(game.Popups().IsPopupShowing(popup));
        engine::Object* card = game.Popups().GetCurrentPopup()->GetObject().Find(path);
        ASSERT_NE(card, nullptr);
        const Box box = OnScreen(*card->Rect());
        EXPECT_TRUE(Inside(box, Usable())) << Describe(box) << " in " << Describe(Usable());
        // The next turn takes the current popup as its own, so this one must be gone first.
        game.Popups().CloseAllPopups();
        game.Pass(1);
    }
}

TEST_P(WindowFit, TheMapsCaptionKeepsClearOfTheCounters) {
    // A level played names its category over the map.
    Glyphweave::GameManager::Instance()->StartLevel(1);
    // The game screen is shown and then the level screen, since the caption is filled by playing a
    // level and read over the map.
    Vexmoor::Words::ScreenManager::Instance()->Show(Vexmoor::SCREEN::game);
    game.Pass(1);
    Vexmoor::Words::ScreenManager::Instance()->Show(Vexmoor::SCREEN::level);
    game.Pass(1);
    auto* hud = Glyphweave::UIController::Instance();
    auto* suns = Glyphweave::SunController::Instance();
    ASSERT_TRUE(hud && suns && hud->topBarCategoryText);
    // An empty caption could pass the overlap check without proving anything, so the text must be
    // there first.
    ASSERT_FALSE(hud->topBarCategoryText->GetText().empty());
    const Box caption = OnScreen(*hud->topBarCategoryText->GetObject().Rect());
    const Box counter = OnScreen(*suns->GetObject().Rect());
    EXPECT_FALSE(caption.Overlaps(counter)) << Describe(caption) << " and " << Describe(counter);
}

TEST_P(WindowFit, TheLevelPopupsButtonsStandApart) {
    Glyphweave::GameManager& level = *Glyphweave::GameManager::Instance();
    level.StartLevel(1);
    Vexmoor::Words::ScreenManager::Instance()->Show(Vexmoor::SCREEN::game);
    game.Pass(0.5);
    // These two words are the whole of the first level, so the second one completes it and its
    // popup follows after a short delay, which the wait below covers.
    for (const char* word : {"how", "who"}) level.OnWordSelected(word);
    game.Pass(1.5);
    ASSERT_TRUE(game.Popups().IsPopupShowing(POPUP::LevelCompleted));
    engine::Object& popup = game.Popups().GetCurrentPopup()->GetObject();
    const engine::Object* backButton = popup.Find("Panel/Back");
    const engine::Object* nextButton = popup.Find("Panel/Next");
    const engine::Object* card = popup.Find("Panel/Card");
    ASSERT_TRUE(backButton && nextButton && card);
    const Box back = OnScreen(*backButton->Rect());
    const Box next = OnScreen(*nextButton->Rect());
    // More than four pixels must lie between the buttons: if Back ends at 200, Next has to start
    // beyond 204.
    EXPECT_LT(back.right + 4, next.left) << Describe(back) << " and " << Describe(next);
    EXPECT_TRUE(Inside(OnScreen(*card->Rect()), Usable()));
}

// The name generator turns a shape into a suffix such as 540x960, so a failing test tells its
// window size in its name.
INSTANTIATE_TEST_SUITE_P(Shapes, WindowFit,
                         ::testing::Values(std::array<int, 2>{540, 960}, std::array<int, 2>{450, 1000},
                                           std::array<int, 2>{768, 1024}, std::array<int, 2>{900, 600},
                                           std::array<int, 2>{1200, 1000}),
                         [](const auto& shape) { return std::to_string(shape.param[0]) + "x" + std::to_string(shape.param[1]); });

}  // namespace
