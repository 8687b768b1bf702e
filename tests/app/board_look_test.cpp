/*
 * Builds a canvas of its own over the running game, fills it with the shipped board, wheel and
 * spelled-letters prefabs, and sets them up from one level file and hand-made save data. Pointer
 * events queued into the game's input then drag across three wheel letters, and the finished frame
 * is saved and sampled for brightness. The drag is never released, so the selection is still there
 * when it is checked and photographed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/desktop_host.h"
#include "desktop/sdl_window.h"
#include "engine/assets/assets.h"
#include "engine/ui/canvas.h"
#include "game/board/word_board_grid.h"
#include "game/levels/level_data.h"
#include "game/progress/level_save_data.h"
#include "game/wheel/letter_wheel.h"
#include "game/wheel/selected_letters.h"
#include "tests/app/shipped_game.h"
#include "tests/support/test_app.h"

namespace {

using Glyphweave::ActiveLevel;

/// The shipped board and wheel on the largest level, headless, mid-drag with a word found and a
/// letter hinted: the picture is kept for people to look at, and a found cell must read as filled.
TEST(BoardLook, TheLargestLevelDrawsItsBoardAndWheel) {
    test::NewPlayer player;
    auto& game = player.game;
    ASSERT_TRUE(game.host);
    auto& host = *game.host;
    auto step = [&](int frames) { game.Step(frames); };
    // Waits at most 1800 frames for the scene and stops as soon as it is active.
    for (int i = 0; i < 1800 && engine::World::Current().ActiveScene().name != "Game"; ++i) step(1);
    step(120);

    engine::Object* canvas = engine::Object::Create("LookCanvas");
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->matchWidthOrHeight = 0.5f;
    // This canvas has to end up above the game's own, because the checks below read pixels of the
    // final picture.
    canvas->AddComponent<engine::Canvas>()->SetSortingOrder(50);
    engine::Object* sky = engine::Object::Create("Sky", canvas);
    // Anchors at opposite corners with no extra size stretch the sky over the whole canvas, so the
    // pixel near the window's corner can serve as the reference.
    sky->Rect()->SetAnchors({0, 0}, {1, 1});
    sky->Rect()->SetSizeDelta({0, 0});
    sky->AddComponent<engine::Image>()->SetColor(base::Color::FromRgba8(0xf6, 0xd7, 0xc9));
    auto& assets = engine::Assets::Current();
    engine::Object* boardArea = engine::Object::Create("BoardArea", canvas);
    boardArea->Rect()->SetAnchors({0.04f, 0.5f}, {0.96f, 0.92f});
    boardArea->Rect()->SetSizeDelta({0, 0});
    auto* board = assets.Instantiate("Game/WordBoardGrid", boardArea)->GetComponent<Glyphweave::WordBoardGrid>();
    auto* spelled = assets.Instantiate("Game/SelectedLetters", canvas)->GetComponent<Glyphweave::SelectedLetters>();
    spelled->RectT()->SetAnchors({0.5f, 0.43f}, {0.5f, 0.43f});
    auto* wheel = assets.Instantiate("Game/LetterWheel", canvas)->GetComponent<Glyphweave::LetterWheel>();
    wheel->RectT()->SetAnchors({0.5f, 0.2f}, {0.5f, 0.2f});
    step(2);

    const auto text = assets.ReadFile("levels/0962.json");
    ASSERT_TRUE(text);
    ActiveLevel level;
    level.levelData = std::make_shared<Glyphweave::LevelData>(*text);
    level.levelSaveData = std::make_shared<Glyphweave::LevelSaveData>(*level.levelData);
    const Glyphweave::WordData& found = level.levelData->Words().front();
    // The found word and the hint go into the save data before Setup, so the board is built with
    // them already in place.
    level.levelSaveData->foundWords.push_back(found.Word);
    (*level.levelSaveData->HintIndices(level.levelData->Words().back().Word))[0] = true;
    board->Initialize();
    board->Setup(level);
    wheel->Initialize();
    wheel->Setup(level);
    wheel->OnSelectedLettersUpdated.Subscribe(wheel, [spelled](const std::string& s) { spelled->SetSelectedLetters(s); });
    step(5);

    // World y grows upwards, while pointer positions and picture rows count down from the top, so
    // y is flipped: in a window 960 high, world y 200 becomes 760.
    auto screen = [&](const engine::Component& in, base::Vec2 local) {
        const base::Vec2 world = in.GetTransform().TransformPoint(local);
        return base::Vec2{world.x, static_cast<float>(host.App().ScreenHeight()) - world.y};
    };
    // One frame follows each event, so the wheel handles every position of the drag separately.
    auto send = [&](platform::PointerEvent::Phase phase, base::Vec2 at) {
        game.input.queued.push_back(platform::PointerEvent{phase, 0, at});
        step(1);
    };
    const auto& tiles = wheel->LetterUIs();
    send(platform::PointerEvent::Phase::Down, screen(*wheel, tiles[0]->RectT()->AnchoredPosition()));
    for (std::size_t i = 1; i < 3; ++i) {
        send(platform::PointerEvent::Phase::Move, screen(*wheel, tiles[i]->RectT()->AnchoredPosition()));
    }
    step(30);
    EXPECT_EQ(wheel->GetSelectedWord().size(), 3u);

    const std::string shot = std::string(GLYPHWEAVE_BUILD_DIR) + "/board_look.png";
    ASSERT_TRUE(host.Window().Screenshot(shot));
    const auto image = host.Window().Capture();
    ASSERT_TRUE(image);
    // Brightness as the sum of red, green and blue, from 0 to 765; the plain sky gives 246 + 215 +
    // 201 = 662. There is no bounds check, so the point must lie inside the picture.
    auto pixel = [&](base::Vec2 at) {
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        const auto* p = &image->rgba[static_cast<std::size_t>((y * image->width + x) * 4)];
        return p[0] + p[1] + p[2];
    };
    // A found cell reads as filled: darker than the sky around the board.
    const auto* foundCell = board->CellAt(found.BoardRowStartIndex, found.BoardColStartIndex);
    ASSERT_NE(foundCell, nullptr);
    // The sample is taken off the cell's origin, towards its lower left, to keep clear of a letter
    // drawn in the middle: in a cell 50 wide it is 15 units left and 15 down.
    const float inset = foundCell->RectT()->Rect().width * 0.3f;
    EXPECT_LT(pixel(screen(*foundCell, {-inset, -inset})), pixel({4, 4}));
    host.App().RequestQuit();
    step(1);
}

}  // namespace
