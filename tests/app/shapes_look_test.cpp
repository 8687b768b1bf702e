/*
 * Runs the game at five window shapes and measures where its views end up on screen, turning
 * objects into pixel boxes with OnScreen and testing those for overlap, containment and size. The
 * fixture starts a new game over a temporary folder, accepts the consent popup and finds the game
 * and screen managers. A test then brings up a level or screen, lets game time pass so that layout
 * and animation can settle, and only then takes its boxes. The boxes are snapshots, so they have
 * to be measured again after a change of state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/constants/constants.h"
#include "framework/contracts/currency_manager.h"
#include "framework/services/service_locator.h"
#include "game/board/word_board_grid.h"
#include "game/board/word_board_list.h"
#include "game/combo/extra_words.h"
#include "game/hud/ui_controller.h"
#include "game/play/game_manager.h"
#include "game/screens/screen_manager.h"
#include "game/wheel/letter_wheel.h"
#include "game/wheel/selected_letters.h"
#include "tests/app/screen_box.h"
#include "tests/app/shipped_game.h"
#include "tests/support/temp_files.h"
#include "ui/popups/popups_manager.h"

namespace {

using Vexmoor::POPUP;

using test::Box;
using test::Describe;
using test::OnScreen;

// A window size in pixels, the parameter of the whole suite. A square window counts as portrait,
// since the width must be strictly greater for landscape.
struct Shape {
    int width, height;
    bool Landscape() const { return width > height; }
};
// GoogleTest finds this by argument-dependent lookup and prints a parameter as 540x960 in its
// messages; without it the raw bytes would be shown.
void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.width << "x" << shape.height; }

/// The first level whose wheel has four letters, and the first list level.
constexpr std::int32_t kFourLetters = 11;
constexpr std::int32_t kFirstList = 15;

/// The shipped game, headless, at the portrait and landscape shapes a window may take: where two
/// views meet they must not cover each other, and in landscape the board and the controls share the
/// window's width instead of crowding into its height.
class ShapesLook : public ::testing::TestWithParam<Shape> {
protected:
    // Declared before the game because the game is built over this folder's path, and members are
    // destroyed in reverse order, so the folder outlives the game.
    test::TempFiles data;
    test::ShippedGame game{data.PersistentDataPath(), GetParam().width, GetParam().height};
    Glyphweave::GameManager* play = nullptr;
    Vexmoor::Words::ScreenManager* screens = nullptr;

    // Leaves the game past its consent popup with both managers found. A fatal failure here, or
    // inside AcceptConsent, keeps GoogleTest from running the test body, so the tests use the two
    // pointers without checking them again.
    void SetUp() override {
        ASSERT_TRUE(game.host);
        game.AcceptConsent();
        game.Pass(4);
        play = Glyphweave::GameManager::Instance();
        screens = Vexmoor::Words::ScreenManager::Instance();
        ASSERT_TRUE(play && screens);
    }
    // The level is started before its screen is shown, and a second of game time, 60 frames,
    // passes before the caller measures anything.
    void StartLevel(std::int32_t number) {
        play->StartLevel(number);
        screens->Show(Vexmoor::SCREEN::game);
        game.Pass(1);
    }
    // Measures the letters where they stand at the moment of the call, which is why the tests call
    // it again after switching the hint mode instead of keeping the first result.
    std::vector<Box> WheelTiles() {
        std::vector<Box> tiles;
        for (const auto& tile : play->letterWheel->LetterUIs()) tiles.push_back(OnScreen(*tile->RectT()));
        return tiles;
    }
};

// Checks two texts that appear near the wheel, first the word being spelled and then the prompt of
// the target hint. Each is brought up by a direct call, with no touch input, and compared with the
// wheel's tiles one by one.
TEST_P(ShapesLook, TheSpelledWordAndTheTargetHintsPromptStandClearOfTheWheelsLetters) {
    StartLevel(kFourLetters);
    Glyphweave::SelectedLetters* spelled = play->selectedLetters.Get();
    ASSERT_NE(spelled, nullptr);
    spelled->SetSelectedLetters("FORM");
    game.Pass(0.5);
    const Box word = OnScreen(spelled->backgroundImage->GetObject());
    // A background without width would make the overlap checks below meaningless, so the word must
    // really be drawn first.
    ASSERT_GT(word.Width(), 0);
    for (const Box& tile : WheelTiles()) EXPECT_FALSE(word.Overlaps(tile)) << Describe(word) << " and " << Describe(tile);
    // The word is cleared before the hint mode starts, so the second half of the test measures the
    // prompt without a spelled word beside it.
    spelled->SetSelectedLetters("");

    // This is a toggle, so the state is asserted below: had the mode been on already, the call
    // would have been expected to end it.
    play->TogglePlayerSelectingHint();
    game.Pass(0.5);
    ASSERT_TRUE(play->PlayerSelectingHint());
    const engine::Object* overlay = Glyphweave::UIController::Instance()->hintSelectOverlay.Get();
    ASSERT_TRUE(overlay && overlay->ActiveInHierarchy());
    const Box prompt = OnScreen(*overlay->GetComponentInChildren<engine::Text>()->RectT());
    for (const Box& tile : WheelTiles()) EXPECT_FALSE(prompt.Overlaps(tile)) << Describe(prompt) << " and " << Describe(tile);
    // The dimmed area still lies over every letter, so that none takes a tap meant for the board.
    const Box dim = OnScreen(*overlay);
    for (const Box& tile : WheelTiles()) {
        // Box edges are measured upwards, so bottom is the smaller value and top the larger. A
        // tile lies inside when all four of its edges are within the dimmed area, with no slack.
        EXPECT_TRUE(tile.left >= dim.left && tile.right <= dim.right && tile.bottom >= dim.bottom && tile.top <= dim.top)
            << Describe(tile) << " outside " << Describe(dim);
    }
    play->EndPlayerSelectingHint();
}

// Overlap is checked at all shapes, the shares of the window in landscape alone. At 900x600 the
// board must be more than 360 pixels high and more than 360 wide; at 1200x1000 the limits are 600
// and 480.
TEST_P(ShapesLook, TheBoardAndTheControlsUseTheRoomThereIs) {
    StartLevel(kFourLetters);
    const engine::Object* board = play->wordBoardGrid->GetObject().Parent();
    // The controls are taken as the wheel's grandparent, so putting another object between the two
    // in the scene changes what is measured here.
    const engine::Object* controls = play->letterWheel->GetObject().Parent()->Parent();
    ASSERT_TRUE(board && controls);
    const Box boardBox = OnScreen(*board);
    const Box controlsBox = OnScreen(*controls);
    const Shape shape = GetParam();
    EXPECT_FALSE(boardBox.Overlaps(controlsBox)) << Describe(boardBox) << " and " << Describe(controlsBox);
    if (shape.Landscape()) {
        // Side by side: the board takes about half the width and most of the height.
        EXPECT_GT(boardBox.Height(), 0.6f * static_cast<float>(shape.height)) << Describe(boardBox);
        EXPECT_GT(boardBox.Width(), 0.4f * static_cast<float>(shape.width)) << Describe(boardBox);
        // The board has to be on the left. One pixel of slack lets the edges touch or round over
        // each other.
        EXPECT_LT(boardBox.right, controlsBox.left + 1) << Describe(boardBox) << " and " << Describe(controlsBox);
    }
    // The "Extra words" label is read at a glance.
    const engine::TextGraphic* label = play->extraWords->GetObject().Find("Label")->GetComponent<engine::TextGraphic>();
    ASSERT_NE(label, nullptr);
    // The font size is in layout units, so it is scaled by how many pixels one unit covers. A
    // label 40 units high drawn 20 pixels high gives 0.5, and a font size of 24 then just reaches
    // the 12 pixels asked for.
    const float pixelsPerUnit = OnScreen(*label->RectT()).Height() / label->RectT()->Rect().height;
    EXPECT_GE(static_cast<float>(label->FontSizeUsed()) * pixelsPerUnit, 12.0f);
}

// Compares the part of the picture that the mesh shows with the rectangle it is drawn into, so
// cropping passes and stretching fails. A picture of 1000x2000 filling 540x960 at full width
// should show about 1778 of its rows, since 1000 / 1778 and 540 / 960 are both about 0.5625.
TEST_P(ShapesLook, TheBackdropKeepsItsPicturesAspect) {
    engine::Image* image = Glyphweave::UIController::Instance()->backgroundImage.Get();
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(image->GetSprite());
    const engine::Sprite& sprite = *image->GetSprite();
    // The sprite's own corners give the stretch of texture that the whole picture takes up.
    // Dividing by it below makes the result a share of the picture even when the sprite is a part
    // of a larger texture, and the absolute value allows for an axis that runs backwards.
    const base::Vec2 low = sprite.UvAt({0, 0}), high = sprite.UvAt({1, 1});
    // The minimums start far too high and the maximums far too low, so the first vertex replaces
    // them all. The vertices may then come in any order.
    float uMin = 1e9f, uMax = -1e9f, vMin = 1e9f, vMax = -1e9f, xMin = 1e9f, xMax = -1e9f, yMin = 1e9f, yMax = -1e9f;
    for (const auto& v : image->Mesh().vertices) {
        uMin = std::min(uMin, v.uv.x), uMax = std::max(uMax, v.uv.x), vMin = std::min(vMin, v.uv.y), vMax = std::max(vMax, v.uv.y);
        xMin = std::min(xMin, v.position.x), xMax = std::max(xMax, v.position.x);
        yMin = std::min(yMin, v.position.y), yMax = std::max(yMax, v.position.y);
    }
    // The share of the picture drawn, in the picture's own pixels, has the rectangle's shape.
    const float shownWidth = (uMax - uMin) / std::abs(high.x - low.x) * sprite.size.x;
    const float shownHeight = (vMax - vMin) / std::abs(high.y - low.y) * sprite.size.y;
    // The tolerance is one per cent of the expected ratio, not a fixed amount: for a ratio of
    // 0.5625 it is about 0.0056.
    EXPECT_NEAR(shownWidth / shownHeight, (xMax - xMin) / (yMax - yMin), 0.01f * (xMax - xMin) / (yMax - yMin));
}

// Three things share the main screen here: the play button, the points and a notice that the test
// instantiates itself. They are compared pair by pair.
TEST_P(ShapesLook, TheMainScreensButtonAndNoticesKeepApart) {
    auto* hud = Glyphweave::UIController::Instance();
    ASSERT_TRUE(hud && hud->playButton && hud->gamePointsText);
    const Box playButton = OnScreen(*hud->playButton);
    // The box is that of the text's parent, so what surrounds the number has to stay clear too,
    // not just the digits.
    const Box points = OnScreen(*hud->gamePointsText->GetObject().Parent());
    EXPECT_FALSE(playButton.Overlaps(points)) << Describe(playButton) << " and " << Describe(points);
    // The offer wall's notice, as it shows when its coins come.
    engine::Object* notice = engine::Assets::Current().Instantiate("Sandbox/OfferNotice");
    ASSERT_NE(notice, nullptr);
    notice->SetActive(true);
    game.Pass(0.5);
    // The strip is measured instead of the notice's root, whose own rectangle need not match what
    // the player sees.
    const Box strip = OnScreen(*notice->Find("Strip"));
    EXPECT_FALSE(strip.Overlaps(playButton)) << Describe(strip) << " and " << Describe(playButton);
    EXPECT_FALSE(strip.Overlaps(points)) << Describe(strip) << " and " << Describe(points);
    engine::Object::Destroy(notice);
}

// Plays level 1 to its end, follows the popup's entrance frame by frame, and then checks that the
// card fits the window at the scale it has reached.
TEST_P(ShapesLook, TheLevelCompleteCardComesInOpaqueAndStaysWhole) {
    StartLevel(1);
    // The words go straight to the game manager, without strokes on the wheel. They have to
    // complete level 1, or the wait below runs out and the assertion after it fails.
    for (const char* word : {"how", "who"}) play->OnWordSelected(word);
    // Waits at most 120 frames, two seconds of game time, and steps singly so that the loop below
    // starts on the first frame that reports the popup as showing. A longer step could miss the
    // fade it is meant to watch.
    for (int i = 0; i < 120 && !game.Popups().IsPopupShowing(POPUP::LevelCompleted); ++i) game.Step(1);
    ASSERT_TRUE(game.Popups().IsPopupShowing(POPUP::LevelCompleted));
    engine::Object& popup = game.Popups().GetCurrentPopup()->GetObject();
    const engine::CanvasGroup* group = popup.GetComponent<engine::CanvasGroup>();
    const engine::Object* panel = popup.Find("Panel");
    ASSERT_TRUE(group && panel);
    // While it is large enough to lie over the board it is no longer see-through.
    for (int frame = 0; frame < 40; ++frame) {
        // Below half size the panel may still be fading in, so its opacity isn't judged there.
        // From 0.5 upwards the group has to be practically opaque in that same frame.
        if (panel->GetTransform().LocalScale().x >= 0.5f) {
            EXPECT_GE(group->Alpha(), 0.99f) << "frame " << frame;
        }
        game.Step(1);
    }
    // Measured after the 40 frames above, two thirds of a second, because the card's box grows
    // with the panel while that scales up.
    const Box card = OnScreen(*popup.Find("Panel/Card"));
    const Shape shape = GetParam();
    EXPECT_GE(card.bottom, 0) << Describe(card);
    EXPECT_LE(card.top, static_cast<float>(shape.height)) << Describe(card);
    EXPECT_GE(card.left, 0) << Describe(card);
    EXPECT_LE(card.right, static_cast<float>(shape.width)) << Describe(card);
}

// Reads the rows through the cells of the level's words, checks that a visible image lies behind
// each row, and then compares the space between rows with the space between letters.
TEST_P(ShapesLook, AListLevelDrawsEachWordOnAStripOfItsOwn) {
    StartLevel(kFirstList);
    Glyphweave::WordBoardList* list = play->wordBoardList.Get();
    ASSERT_NE(list, nullptr);
    const auto& words = play->CurrentActiveLevel()->levelData->Words();
    ASSERT_GE(words.size(), 2u);
    std::vector<Box> rows;
    // Ends up as the narrowest gap between the first two letters of a word, over all the words of
    // the level.
    float letterGap = 1e9f;
    for (const auto& word : words) {
        const auto cells = list->GetWordGridCells(word);
        // Two cells are needed because the letter gap is measured between cells 0 and 1.
        ASSERT_GE(cells.size(), 2u);
        // A cell sits in its holder, the holder in the word's row.
        const engine::Object* row = cells.front()->GetObject().Parent()->Parent();
        const engine::Image* strip = row->GetComponent<engine::Image>();
        ASSERT_TRUE(strip != nullptr && strip->IsActiveAndEnabled()) << word.Word;
        rows.push_back(OnScreen(*row));
        letterGap = std::min(letterGap, OnScreen(*cells[1]->RectT()).left - OnScreen(*cells[0]->RectT()).right);
    }
    // Rows stand further apart than the letters of a word, so that no column reads as a word.
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        // Every pair is compared, not just neighbours, as rows that aren't next to each other in
        // the list could still meet on screen.
        for (std::size_t j = i + 1; j < rows.size(); ++j) EXPECT_FALSE(rows[i].Overlaps(rows[j])) << i << " and " << j;
        // Positive when the next row lies below this one. It is zero or negative when that row
        // stands beside or above, as at the top of a new column, and the spacing isn't judged
        // then. With a letter gap of 4 pixels, a row ending at 500 needs the next to begin below
        // 492.
        const float rowGap = rows[i].bottom - rows[i + 1].top;
        if (rowGap > 0) {
            EXPECT_GT(rowGap, 2 * letterGap) << i;
        }
    }
}

// Only the vertical middle is compared. The allowance is a twentieth of the bar's height, so in a
// bar 100 pixels high the caption may sit 5 pixels off.
TEST_P(ShapesLook, TheMapsChapterNameStandsInTheMiddleOfTheBar) {
    StartLevel(1);
    screens->Show(Vexmoor::SCREEN::level);
    game.Pass(1);
    const engine::TextGraphic* caption = Glyphweave::UIController::Instance()->topBarCategoryText.Get();
    ASSERT_TRUE(caption && !caption->GetText().empty());
    const Box text = OnScreen(*caption->RectT());
    const Box bar = OnScreen(*caption->GetObject().Parent()->Parent());
    EXPECT_NEAR((text.top + text.bottom) / 2, (bar.top + bar.bottom) / 2, 0.05f * bar.Height())
        << Describe(text) << " in " << Describe(bar);
}

// Puts a banner into the main screen's banner area by hand and checks that it fits the area's
// height, stays inside the window and covers none of the listed buttons and counters.
TEST_P(ShapesLook, TheMainScreensPromotionBannersHaveARoomOfTheirOwn) {
    auto* hud = Glyphweave::UIController::Instance();
    ASSERT_TRUE(hud && hud->playButton);
    engine::Object* main = hud->playButton->Parent();
    engine::Object* area = main->Find("PromoBanners");
    ASSERT_NE(area, nullptr);
    engine::Object* content = area->Find("Content");
    ASSERT_NE(content, nullptr);
    // The starter pack's banner, as it shows once its promotion runs.
    engine::Object* banner = engine::Assets::Current().Instantiate("Promo/StarterBannerMain", content);
    ASSERT_NE(banner, nullptr);
    banner->SetActive(true);
    game.Pass(0.5);
    // Both heights are in layout units, which compares the design sizes directly. The pixel check
    // below then covers where the banner really lands, with a pixel of slack for rounding.
    EXPECT_GE(area->Rect()->Rect().height, banner->Rect()->Rect().height);
    const Box shown = OnScreen(*banner);
    const Box room = OnScreen(*area);
    EXPECT_TRUE(shown.bottom >= room.bottom - 1 && shown.top <= room.top + 1) << Describe(shown) << " in " << Describe(room);
    const Shape shape = GetParam();
    EXPECT_TRUE(shown.left >= 0 && shown.bottom >= 0 && shown.right <= static_cast<float>(shape.width) &&
                shown.top <= static_cast<float>(shape.height))
        << Describe(shown);
    const engine::Object* topBar = hud->topBarCategoryText->GetObject().Parent()->Parent();
    // Each of these names must exist: a renamed object fails the null check instead of silently
    // dropping out of the comparison.
    for (const engine::Object* other : {main->Find("Play"), main->Find("Dock"), main->Find("Map"), main->Find("HourlyBonus"),
                                        main->Find("Settings"), topBar->Find("Suns"), topBar->Find("Coins")}) {
        ASSERT_NE(other, nullptr);
        EXPECT_FALSE(shown.Overlaps(OnScreen(*other))) << other->Name() << ": " << Describe(shown) << " and "
                                                       << Describe(OnScreen(*other));
    }
    engine::Object::Destroy(banner);
}

// Sets the hint balance to 1 and expects the refill timer to show, then checks that its text is
// large enough, that it stays within the window's sides and that it leaves the hint's icon and
// count uncovered.
TEST_P(ShapesLook, TheHintRefillCountdownIsReadAtAGlance) {
    StartLevel(kFourLetters);
    auto* wallet = Vexmoor::ServiceLocator::Get<Vexmoor::Currency::ICurrencyManager>();
    ASSERT_NE(wallet, nullptr);
    wallet->SetCurrencyBalance(Vexmoor::CURRENCY::Hint, 1, Vexmoor::REASON::Cheat, "", Vexmoor::PLACE::Game);
    // Gives the timer a second and a half, 90 frames, to appear and fill in its text, both of
    // which are asserted below.
    game.Pass(1.5);
    const engine::Object& screen = screens->GetScreenById("game")->GetObject();
    const engine::Object* hint = screen.Find("Controls/Hints/Hint");
    const engine::Object* timer = screen.Find("Controls/Hints/Hint/Refill/Timer");
    ASSERT_TRUE(hint && timer);
    ASSERT_TRUE(timer->ActiveInHierarchy());
    const engine::TextGraphic* text = timer->Find("Text")->GetComponent<engine::TextGraphic>();
    ASSERT_TRUE(text && !text->GetText().empty());
    // Converts layout units to pixels as for the extra words label, because a text's nominal size
    // says nothing about how large it is on a small window.
    const float pixelsPerUnit = OnScreen(*text->RectT()).Height() / text->RectT()->Rect().height;
    EXPECT_GE(static_cast<float>(text->FontSizeUsed()) * pixelsPerUnit, 12.0f) << text->GetText();
    const Box pill = OnScreen(*timer);
    const Shape shape = GetParam();
    EXPECT_TRUE(pill.left >= 0 && pill.right <= static_cast<float>(shape.width)) << Describe(pill);
    for (const char* part : {"Icon", "Count"}) {
        EXPECT_FALSE(pill.Overlaps(OnScreen(*hint->Find(part)))) << part << ": " << Describe(pill);
    }
}

/// How many of a list's items its view shows at once, its header drawn above it.
float ItemsShown(const engine::Object& list, const char* itemTemplate) {
    const engine::Object* item = list.Find(itemTemplate);
    // An EXPECT with an early return stands here because GoogleTest's fatal assertions work only
    // in functions that return void. The 0 returned then also fails the caller's minimum.
    EXPECT_NE(item, nullptr) << itemTemplate;
    if (item == nullptr) return 0;
    // Both heights are in layout units, so the ratio doesn't depend on the window's scale. A list
    // 740 high with items of 200 gives 3.7: three whole items and most of a fourth. Spacing
    // between items isn't counted.
    return list.Rect()->Rect().height / item->Rect()->Rect().height;
}

// Shows the two list screens in turn within one game and applies the same checks to both, with the
// differences between them held in a small table.
TEST_P(ShapesLook, TheMapAndTheTrophyRoadGiveTheirListsMostOfTheHeight) {
    const engine::Object* topBar = Glyphweave::UIController::Instance()->topBarCategoryText->GetObject().Parent()->Parent();
    // One row of the table: the screen to show, the names of its list and item objects, the
    // smallest number of items in view, and whether the chapter name is up there to be avoided.
    struct View {
        Vexmoor::SCREEN screen;
        const char *list, *item;
        float least;
        bool chapterName;
    };
    for (const View& view : {View{Vexmoor::SCREEN::level, "Map", "MapElement", 3.7f, true},
                             View{Vexmoor::SCREEN::trophyRoad, "Road", "TrophyRoadElement", 2.4f, false}}) {
        screens->Show(view.screen);
        game.Pass(1);
        const engine::Object& screen = screens->GetScreenById(Vexmoor::ToString(view.screen))->GetObject();
        const engine::Object* list = screen.Find(view.list);
        const engine::Object* header = screen.Find("TopBar");
        ASSERT_TRUE(list && header) << view.list;
        EXPECT_GE(ItemsShown(*list, view.item), view.least) << view.list << " " << Describe(OnScreen(*list));
        // The header stands clear of the back button, the counters and the map's chapter name
        // wherever it goes.
        std::vector<const char*> others{"Back", "Suns", "Coins"};
        if (view.chapterName) others.push_back("Captions");
        for (const char* name : others) {
            const Box other = OnScreen(*topBar->Find(name));
            EXPECT_FALSE(OnScreen(*header).Overlaps(other)) << view.list << " header and " << name;
        }
        EXPECT_FALSE(OnScreen(*header).Overlaps(OnScreen(*list))) << view.list;
        // The panel is optional. A screen without one skips these two checks, whereas a missing
        // list or header fails above.
        if (const engine::Object* panel = screen.Find("Panel")) {
            EXPECT_FALSE(OnScreen(*panel).Overlaps(OnScreen(*list))) << Describe(OnScreen(*panel));
            EXPECT_FALSE(OnScreen(*panel).Overlaps(OnScreen(*header))) << Describe(OnScreen(*panel));
        }
    }
}

// Three portrait and two landscape shapes. The last argument names the cases, and as GoogleTest
// accepts only letters, digits and underscores in such names, the sizes are joined with an x.
INSTANTIATE_TEST_SUITE_P(FiveShapes, ShapesLook,
                         ::testing::Values(Shape{540, 960}, Shape{450, 1000}, Shape{768, 1024}, Shape{900, 600},
                                           Shape{1200, 1000}),
                         [](const ::testing::TestParamInfo<Shape>& shape) {
                             return std::to_string(shape.param.width) + "x" + std::to_string(shape.param.height);
                         });

}  // namespace
