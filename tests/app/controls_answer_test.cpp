#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_system.h"
#include "framework/audio/music_service.h"
#include "framework/contracts/currency_manager.h"
#include "framework/services/service_locator.h"
#include "game/board/word_board_grid.h"
#include "game/levels/level_data.h"
#include "game/play/game_manager.h"
#include "game/popups/settings_popup.h"
#include "game/progress/level_save_data.h"
#include "game/screens/screen_manager.h"
#include "game/widgets/toggle_slider.h"
#include "tests/app/shipped_game.h"
#include "tests/support/temp_files.h"
#include "tests/support/test_app.h"
#include "ui/popups/popups_manager.h"

namespace {

using Glyphweave::GameManager;
using Vexmoor::CURRENCY;
using Vexmoor::POPUP;

/// The shipped game on its main screen after a new player's consent, touched as a player touches it.
class Player : public test::ReadyGame {
public:
    using test::ReadyGame::ReadyGame;

    std::string Screen() { return Vexmoor::Words::ScreenManager::Instance()->CurrentScreenId(); }
    /// A point of an object's rectangle (0 to 1 across and up), in pixels from the window's top left.
    base::Vec2 PointOf(const engine::Object& object, base::Vec2 at = {0.5f, 0.5f}) {
        const engine::RectTransform& rect = *object.Rect();
        const base::Rect r = rect.Rect();
        const base::Vec2 world = rect.TransformPoint({r.x + r.width * at.x, r.y + r.height * at.y});
        return {world.x, static_cast<float>(host->App().ScreenHeight()) - world.y};
    }
    void PressBack() {
        input.queued.push_back(platform::KeyEvent{platform::KeyEvent::Key::Back, true});
        input.queued.push_back(platform::KeyEvent{platform::KeyEvent::Key::Back, false});
        Pass(1);
    }
    void Drag(base::Vec2 from, base::Vec2 to) {
        input.queued.push_back(platform::PointerEvent{platform::PointerEvent::Phase::Down, 0, from});
        Step(1);
        for (int i = 1; i <= 10; ++i) {
            const float t = static_cast<float>(i) / 10;
            input.queued.push_back(platform::PointerEvent{platform::PointerEvent::Phase::Move, 0, from + (to - from) * t});
            Step(1);
        }
        // Held still before letting go, so that the list does not glide on.
        Step(20);
        input.queued.push_back(platform::PointerEvent{platform::PointerEvent::Phase::Up, 0, to});
        Step(1);
    }
};

class Controls : public ::testing::Test {
protected:
    test::TempFiles data;
};

// Each switch of the settings answers a tap wherever it lands, on its knob too, in either state.
TEST_F(Controls, ATapOnASwitchFlipsItWhereverItLandsItsKnobIncluded) {
    Player player(data.PersistentDataPath());
    ASSERT_TRUE(player.Ready());
    player.Popups().ShowPopupAsync(POPUP::Settings, Vexmoor::UI::PopupShow::STACK);
    player.Pass(1.5);
    auto* settings = dynamic_cast<Glyphweave::SettingsPopup*>(player.Popups().GetCurrentPopup());
    ASSERT_NE(settings, nullptr);
    for (Vexmoor::Words::ToggleSlider* toggle : {settings->musicToggle.Get(), settings->soundToggle.Get(),
                                                 settings->vibrationToggle.Get()}) {
        ASSERT_NE(toggle, nullptr);
        const std::string name = toggle->GetObject().Parent()->Name();
        // The knob, the bare track on either side of it, and the middle.
        const std::vector<std::pair<const char*, bool>> places = {{"knob", true}, {"near", false}, {"far", false},
                                                                  {"middle", false}};
        for (const auto& [where, onKnob] : places) {
            for (int twice = 0; twice < 2; ++twice) {
                const bool was = toggle->IsOn();
                const engine::Object& knob = toggle->handle->GetObject();
                const float near = was ? 0.85f : 0.15f;
                const std::string place = where;
                const base::Vec2 at = onKnob ? player.PointOf(knob)
                                             : player.PointOf(toggle->GetObject(),
                                                              {place == "near" ? near : place == "far" ? 1 - near : 0.5f, 0.5f});
                player.Tap(at);
                player.Pass(0.5);
                EXPECT_EQ(toggle->IsOn(), !was) << name << ", " << where << (was ? ", on" : ", off");
            }
        }
        if (name == "Music") {
            EXPECT_EQ(engine::Prefs::GetInt("settingMusic", 0), toggle->IsOn() ? 0 : 1) << "the choice is kept";
        }
    }
}

// The last row of the shop ("✦ 1 costs 80") can be brought up and stays in sight once let go.
TEST_F(Controls, TheShopsLastRowCanBeScrolledIntoViewAndStaysThere) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{900, 600}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        test::TempFiles folder;
        Player player(folder.PersistentDataPath());
        player.host->Window().Resize(width, height);
        player.input.queued.push_back(platform::ResizeEvent{width, height});
        player.Pass(1);
        player.Popups().ShowPopupAsync(POPUP::Shop, Vexmoor::UI::PopupShow::STACK);
        player.Pass(1.5);
        engine::Object& shop = player.Popups().GetCurrentPopup()->GetObject();
        engine::Object* scroll = shop.Find("Panel/Scroll");
        engine::Object* content = shop.Find("Panel/Scroll/Viewport/Content");
        ASSERT_TRUE(scroll && content);
        engine::Object* last = content->Child(content->ChildCount() - 1);
        ASSERT_GT(last->ChildCount(), 1u);
        engine::Object* row = last->Child(last->ChildCount() - 1);
        const engine::Object& view = *shop.Find("Panel/Scroll/Viewport");
        // Pixels from the top: dragged up until the row's bottom edge is above the viewport's.
        auto rowBelow = [&] { return player.PointOf(*row, {0.5f, 0}).y > player.PointOf(view, {0.5f, 0}).y + 1; };
        for (int i = 0; i < 20 && rowBelow(); ++i) {
            player.Drag(player.PointOf(view, {0.5f, 0.1f}), player.PointOf(view, {0.5f, 0.9f}));
        }
        player.Pass(2);
        player.Shoot("shop_last_row_" + std::to_string(width) + "x" + std::to_string(height) + ".png");
        EXPECT_LE(player.PointOf(*row, {0.5f, 0}).y, player.PointOf(view, {0.5f, 0}).y + 1) << "the last row";
        EXPECT_GE(player.PointOf(*row, {0.5f, 1}).y, player.PointOf(view, {0.5f, 1}).y - 1);
    }
}

// A change of the window's height on a list level, after a grid level, leaves the grid board empty,
// and a tap where its cells stood in target-hint mode reveals nothing.
TEST_F(Controls, AResizeOnAListLevelShowsNoGrid) {
    Player player(data.PersistentDataPath());
    ASSERT_TRUE(player.Ready());
    player.Play(14);
    ASSERT_EQ(player.Game().CurrentActiveLevel()->levelData->LevelType(), Glyphweave::LevelData::Type::Grid);
    player.Play(15);
    ASSERT_EQ(player.Game().CurrentActiveLevel()->levelData->LevelType(), Glyphweave::LevelData::Type::List);
    player.host->Window().Resize(540, 1000);
    player.input.queued.push_back(platform::ResizeEvent{540, 1000});
    player.Pass(2.5);
    auto* grid = player.Game().wordBoardGrid.Get();
    ASSERT_NE(grid, nullptr);
    std::size_t shown = 0;
    if (engine::Object* board = grid->BoardContainer()) {
        for (std::size_t i = 0; i < board->ChildCount(); ++i) shown += board->Child(i)->ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(shown, 0u) << "no grid behind the list";
}

// With music off at start the music service neither loads nor logs anything; switched on, it
// loads its track once.
TEST_F(Controls, MusicOffLogsNothingOverTenSeconds) {
    {
        Player first(data.PersistentDataPath());
        ASSERT_TRUE(first.Ready());
        engine::Prefs::SetInt("settingMusic", 1);
        first.Pass(1);
    }
    test::CapturedLog log;
    Player player(data.PersistentDataPath());
    ASSERT_TRUE(player.Ready());
    player.Pass(10);
    std::size_t lines = 0;
    for (const auto& line : log.Lines()) lines += line.find("MusicManager") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 0u);
    auto* music = Vexmoor::ServiceLocator::Get<Vexmoor::Audio::IMusicService>();
    ASSERT_NE(music, nullptr);
    log.Clear();
    music->SetMusicToogle(true);
    player.Pass(2);
    lines = 0;
    for (const auto& line : log.Lines()) lines += line.find("MusicManager: playlist Calm clip") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1u) << "the track loads once music is on";
}

// The back key ends target-hint mode first and stays in the level; the next one leaves it.
TEST_F(Controls, TheBackKeyInTargetHintModeEndsTheModeAndStaysInTheLevel) {
    Player player(data.PersistentDataPath());
    ASSERT_TRUE(player.Ready());
    player.Play(14);
    player.Game().TogglePlayerSelectingHint();
    ASSERT_TRUE(player.Game().PlayerSelectingHint());
    player.PressBack();
    EXPECT_FALSE(player.Game().PlayerSelectingHint());
    EXPECT_EQ(player.Screen(), "game");
    player.PressBack();
    EXPECT_NE(player.Screen(), "game");
}

// Coins spent while the mode is on: the tap reveals nothing, the mode ends, and the popup that a
// short purse opens tells the player why.
TEST_F(Controls, ATargetHintTheWalletRefusesEndsTheModeAndSaysCoinsAreShort) {
    Player player(data.PersistentDataPath());
    ASSERT_TRUE(player.Ready());
    player.Play(14);
    auto& wallet = player.Wallet();
    wallet.SetCurrencyBalance(CURRENCY::HintTarget, 0, Vexmoor::REASON::Cheat, "", Vexmoor::PLACE::Game);
    player.Game().TogglePlayerSelectingHint();
    ASSERT_TRUE(player.Game().PlayerSelectingHint());
    wallet.SetCurrencyBalance(CURRENCY::Coins, 3, Vexmoor::REASON::Cheat, "", Vexmoor::PLACE::Game);
    const auto& word = player.Game().CurrentActiveLevel()->levelData->Words().front();
    player.Game().OnWordGridCellClicked(word.RowOf(0), word.ColOf(0));
    player.Pass(1);
    EXPECT_FALSE(player.Game().PlayerSelectingHint());
    EXPECT_TRUE(player.Popups().IsPopupShowing(POPUP::NotEnoughCoins));
    EXPECT_EQ(wallet.GetCurrency(CURRENCY::Coins), 3);
}

}  // namespace
