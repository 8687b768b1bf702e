/*
 * Plays a letter wheel and the view of the spelled word inside a test application and checks what
 * the player would see and hear. The wheel's fixture initialises it and records the strings it
 * announces; a test then starts a level, moves the tiles to fixed places where the layout matters,
 * and presses, moves and releases fingers at screen points. Starting a level has to come before
 * placing tiles, since it lays them out anew. Time passes only when a test steps the application,
 * so animations can be looked at midway.
 */
#include "game/wheel/letter_wheel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "economy/skins/skins_manager.h"
#include "game/widgets/spline/ui_line.h"
#include "game/wheel/selected_letters.h"
#include "tests/game/word_play_app.h"

namespace Glyphweave::Testing {
namespace {

// The one word is the same whatever the letters are, so a wheel of "Q" or "XYZ" still gets a level
// that has a word in it. The letters go into the JSON unescaped.
std::string ListLevel(const std::string& letters) {
    return R"({"id": "w1", "type": 1, "letters": ")" + letters + R"(", "words": [{"word": "AB"}]})";
}

struct WheelTest : ::testing::Test {
    // Declared before the wheel, because the wheel's initialiser uses it.
    WordPlayApp play;
    LetterWheel* wheel = play.Make<LetterWheel>("Game/LetterWheel");
    ActiveLevel level;
    // Collected from SetUp on and not cleared by Start, so a test that starts two levels sees the
    // updates of both.
    std::vector<std::string> updates;
    std::vector<std::string> words;

    // Fails a test during which the application noted a problem, even if its own checks passed.
    void TearDown() override { EXPECT_EQ(play.Problems(), std::vector<std::string>{}); }
    void SetUp() override {
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use the wheel without checking it again.
        ASSERT_NE(wheel, nullptr) << ::testing::PrintToString(play.Problems());
        wheel->Initialize();
        wheel->OnSelectedLettersUpdated.Subscribe(wheel, [this](const std::string& s) { updates.push_back(s); });
        wheel->OnWordSelected.Subscribe(wheel, [this](const std::string& s) { words.push_back(s); });
    }
    // May be called again in the middle of a drag or a shuffle, which is how a change of level is
    // tested. The step lets one frame pass before sizes and places are read.
    void Start(const std::string& letters) {
        level = MakeLevel(ListLevel(letters));
        wheel->Setup(level);
        play.t.Step();
    }
    LetterUI& Tile(std::size_t i) const { return *wheel->LetterUIs()[i]; }
    base::Vec2 Place(std::size_t i) const { return Tile(i).RectT()->AnchoredPosition(); }
    // Fingers work in screen points while tiles are placed in the wheel's own coordinates, so a
    // place has to go through this before it is pressed.
    base::Vec2 OnScreen(std::size_t i) const { return play.ScreenOf(*wheel, Place(i)); }
    /// Puts the tiles where a test wants them, beyond any shuffle.
    void PlaceTiles(const std::vector<base::Vec2>& places) {
        // The scale is put back to one along with the place, since the scale infos may have left
        // the tiles larger or smaller. Tile i keeps letter i, so after this the letters stand in
        // the order of the list.
        for (std::size_t i = 0; i < places.size(); ++i) {
            Tile(i).RectT()->SetAnchoredPosition(places[i]);
            Tile(i).GetTransform().SetLocalScale({1, 1, 1});
        }
    }
    std::vector<base::Vec2> LinePoints() const { return wheel->uiLine->LinePoints(); }
};

void ExpectNear(base::Vec2 actual, base::Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST(LetterWheelPositions, StandOnTheCircleCounterClockwiseFromStraightUp) {
    // A third of a turn from the top of a circle of radius 100, a point lies 100 * sin 120° = 86.6
    // to the side and 100 * cos 120° = -50 up, which gives the two lower places for three tiles.
    const float h = 100.0f * std::sqrt(3.0f) / 2.0f;
    struct Case {
        std::size_t n;
        std::vector<base::Vec2> expected;
    };
    const Case cases[] = {
        {1, {{0, 100}}},
        {3, {{0, 100}, {-h, -50}, {h, -50}}},
        {4, {{0, 100}, {-100, 0}, {0, -100}, {100, 0}}},
    };
    // Reused from case to case, so the size check also shows that old places are replaced: after
    // the case of one tile, three tiles must give three places, not four.
    std::vector<base::Vec2> out;
    for (const Case& c : cases) {
        LetterWheel::CirclePositions(c.n, 100, out);
        ASSERT_EQ(out.size(), c.n);
        for (std::size_t i = 0; i < c.n; ++i) ExpectNear(out[i], c.expected[i], std::to_string(c.n) + "/" + std::to_string(i));
    }
}

TEST_F(WheelTest, ScaleInfoOfTheLetterCountSizesTheWheelAndTilesOrTheLastOneServes) {
    // An entry holds a letter count, a tile scale and a wheel size. "ABC" matches the entry for 3;
    // the seven letters of "ABCDEFG" match neither, so the last entry gives 500 and 0.5.
    wheel->scaleInfos = {{3, 1.5f, 300}, {5, 0.5f, 500}};
    struct Case {
        std::string letters;
        float size, scale;
    };
    for (const Case& c : {Case{"ABC", 300, 1.5f}, Case{"ABCDEFG", 500, 0.5f}}) {
        Start(c.letters);
        EXPECT_FLOAT_EQ(wheel->RectT()->Rect().width, c.size) << c.letters;
        EXPECT_FLOAT_EQ(wheel->RectT()->Rect().height, c.size) << c.letters;
        EXPECT_FLOAT_EQ(Tile(0).GetTransform().LocalScale().x, c.scale) << c.letters;
        EXPECT_EQ(wheel->LetterUIs().size(), c.letters.size());
    }
    // The case before left the wheel 500 wide and its tiles at 0.5. With no entries the width
    // stays, but the tile scale goes back to 1.
    wheel->scaleInfos.clear();
    Start("ABCD");
    EXPECT_FLOAT_EQ(wheel->RectT()->Rect().width, 500) << "an empty list keeps the size";
    EXPECT_FLOAT_EQ(Tile(0).GetTransform().LocalScale().x, 1);
}

TEST_F(WheelTest, AOneLetterWheelSitsStraightUpAndIsNeverShuffled) {
    // The circle's radius is half the wheel's size, so a size of 400 puts the top place at (0,
    // 200).
    wheel->scaleInfos = {{1, 1, 400}};
    Start("Q");
    ExpectNear(Place(0), {0, 200}, "set up");
    // Passing false moves the tiles at once, with no animation to wait for. A single tile has no
    // other place to go, so the rule that the first tile must move can't apply to it.
    wheel->Scramble(false);
    ExpectNear(Place(0), {0, 200}, "after a shuffle");
}

TEST_F(WheelTest, AShuffleLeavesTheTilesOnTheCircleAndNeverTheFirstWhereItStood) {
    wheel->scaleInfos = {{4, 1, 400}};
    Start("ABCD");
    std::vector<base::Vec2> circle;
    LetterWheel::CirclePositions(4, 200, circle);
    // Were the first tile free to land on any of the four places, it would stay put about one time
    // in four, so sixty rounds would almost surely show it.
    for (int round = 0; round < 60; ++round) {
        const base::Vec2 before = Place(0);
        wheel->Scramble(false);
        EXPECT_GE(base::Vec2::Distance(Place(0), before), 1.0f) << "round " << round;
        // Marks the places already used in this round. Four tiles on the circle with no place used
        // twice means the shuffle only rearranged them.
        std::vector<bool> taken(4, false);
        for (std::size_t i = 0; i < 4; ++i) {
            const auto at = std::find_if(circle.begin(), circle.end(),
                                         [&](base::Vec2 p) { return base::Vec2::Distance(p, Place(i)) < 1e-3f; });
            ASSERT_NE(at, circle.end()) << "tile " << i << " is off the circle";
            EXPECT_FALSE(taken[static_cast<std::size_t>(at - circle.begin())]) << "two tiles share a place";
            taken[static_cast<std::size_t>(at - circle.begin())] = true;
        }
    }
}

TEST_F(WheelTest, DraggingSpellsTakesTheLastLetterBackAndIgnoresEarlierOnes) {
    Start("ABCD");
    // The tiles stand 200 apart and the reach is 60, so a finger on one tile is out of reach of
    // its neighbours.
    PlaceTiles({{-300, 0}, {-100, 0}, {100, 0}, {300, 0}});
    wheel->selectThreshold = 60;
    // Taps are counted from here, so any given while the level was set up don't matter.
    const int tapsBefore = play.t.device.haptics;
    play.Press(OnScreen(0));
    for (std::size_t i = 1; i < 4; ++i) play.Move(OnScreen(i));
    EXPECT_EQ(wheel->GetSelectedWord(), "ABCD");
    play.Move(OnScreen(2));
    EXPECT_EQ(wheel->GetSelectedWord(), "ABC") << "back onto the letter before the last";
    // "A" is chosen but is not the letter before the last, so going back to it takes nothing away.
    // "C" is the last letter, and a point 5 beside it is still within its reach.
    play.Move(OnScreen(0));
    play.Move(OnScreen(2));
    play.Move(OnScreen(2) + base::Vec2{5, 0});
    EXPECT_EQ(wheel->GetSelectedWord(), "ABC") << "an earlier letter and the last one change nothing";
    // The second "ABC" comes from taking "D" back. The three moves after that add no entry, so an
    // update is sent when the word changes and not for each move.
    EXPECT_EQ(updates, (std::vector<std::string>{"", "A", "AB", "ABC", "ABCD", "ABC"}));
    EXPECT_EQ(std::count(play.sound->played.begin(), play.sound->played.end(), "letter-selected"), 4);
    EXPECT_EQ(play.t.device.haptics - tapsBefore, 4) << "a tap for each letter added, none for one taken back";
    const bool third = Tile(2).selectedIndicator->GetObject().ActiveSelf();
    const bool fourth = Tile(3).selectedIndicator->GetObject().ActiveSelf();
    EXPECT_TRUE(third);
    EXPECT_FALSE(fourth);
    // The line needs a point for each of the three chosen letters; it may hold more, so the count
    // is a lower bound.
    EXPECT_GE(LinePoints().size(), 3u);

    play.Release(OnScreen(2));
    EXPECT_EQ(words, std::vector<std::string>{"ABC"}) << "the word shown during the drag";
    EXPECT_TRUE(wheel->SelectedLetterUIs().empty());
    EXPECT_TRUE(LinePoints().empty());
    EXPECT_EQ(wheel->GetState(), LetterWheel::State::Idle);
    EXPECT_FALSE(Tile(2).selectedIndicator->GetObject().ActiveSelf());
}

TEST_F(WheelTest, OneUpdateNearTwoTilesAddsBothInLetterOrderNotByDistance) {
    Start("XYZ");
    PlaceTiles({{0, 100}, {-200, -150}, {20, 0}});
    // From (15, 10) the three tiles lie about 91, 268 and 11 away, so a reach of 120 takes in the
    // first and the third.
    wheel->selectThreshold = 120;
    // Nearer to the third tile than to the first, and within reach of both.
    play.Press(play.ScreenOf(*wheel, {15, 10}));
    // Adding by distance would give "ZX", as the third tile is the nearer one.
    EXPECT_EQ(wheel->GetSelectedWord(), "XZ");
    play.Release(play.ScreenOf(*wheel, {15, 10}));
    EXPECT_EQ(words, std::vector<std::string>{"XZ"});
}

TEST_F(WheelTest, ASecondFingerNeitherAddsLettersNorEndsTheWord) {
    Start("ABCD");
    PlaceTiles({{-300, 0}, {-100, 0}, {100, 0}, {300, 0}});
    wheel->selectThreshold = 60;
    play.Press(OnScreen(0));
    play.Move(OnScreen(1));
    // Finger 1 goes down on "D", moves to "C" and lifts there while the first finger rests on "B".
    // If the wheel followed it, the word would grow or end here.
    play.Press(OnScreen(3), 1);
    play.Move(OnScreen(2), 1);
    play.Release(OnScreen(2), 1);
    EXPECT_EQ(wheel->GetSelectedWord(), "AB");
    EXPECT_TRUE(words.empty());
    // The first finger still owns the drag, so its next move adds "C" and its release reports the
    // word.
    play.Move(OnScreen(2));
    play.Release(OnScreen(2));
    EXPECT_EQ(words, std::vector<std::string>{"ABC"});
}

TEST_F(WheelTest, AReleaseWithNothingSelectedReportsNothing) {
    Start("ABC");
    wheel->selectThreshold = 10;
    // The middle of the wheel is more than 10 from the tiles, so the press begins a selection that
    // holds no letter yet.
    play.Press(play.ScreenOf(*wheel, {0, 0}));
    EXPECT_EQ(wheel->GetState(), LetterWheel::State::Selecting);
    play.Release(play.ScreenOf(*wheel, {0, 0}));
    EXPECT_TRUE(words.empty());
    EXPECT_EQ(wheel->GetState(), LetterWheel::State::Idle);
}

TEST_F(WheelTest, TheShuffleControlDoesNothingWhileAFingerIsDownOrAShuffleRuns) {
    Start("ABCDE");
    std::vector<base::Vec2> before;
    for (std::size_t i = 0; i < 5; ++i) before.push_back(Place(i));
    play.Press(play.ScreenOf(*wheel, {0, 0}));
    wheel->Scramble();
    // Gives a shuffle that wrongly began time to move the tiles.
    play.t.StepSeconds(0.5);
    for (std::size_t i = 0; i < 5; ++i) ExpectNear(Place(i), before[i], "finger down");
    play.Release(play.ScreenOf(*wheel, {0, 0}));

    wheel->Scramble();
    EXPECT_TRUE(wheel->IsAnimatingLetters());
    play.t.Step();
    std::vector<base::Vec2> midway;
    for (std::size_t i = 0; i < 5; ++i) midway.push_back(Place(i));
    // A shuffle without animation would move the tiles at once, so places equal to those midway
    // show that the call was refused.
    wheel->Scramble(false);
    for (std::size_t i = 0; i < 5; ++i) ExpectNear(Place(i), midway[i], "during a shuffle");
    // With a reach of 1000 a press would pick up letters wherever they are, so an empty word can
    // only mean that the finger was ignored.
    wheel->selectThreshold = 1000;
    play.Press(OnScreen(0));
    EXPECT_EQ(wheel->GetSelectedWord(), "") << "the finger is ignored while the letters move";
    play.Release(OnScreen(0));

    play.t.StepSeconds(LetterWheel::kShuffleSeconds + 0.1);
    EXPECT_FALSE(wheel->IsAnimatingLetters());
    EXPECT_GE(base::Vec2::Distance(Place(0), before[0]), 1.0f);
}

TEST_F(WheelTest, ANewLevelMidDragOrMidShuffleLaysItsLettersOutUnmarked) {
    // Both sizes are 400, and the four letters of the first level take the last entry, so each
    // layout here has a radius of 200.
    wheel->scaleInfos = {{3, 1, 400}, {5, 1, 400}};
    Start("ABCD");
    wheel->selectThreshold = 1000;
    // The reach covers the whole wheel, so one press chooses all four letters and the next level
    // arrives in the middle of a full selection.
    play.Press(OnScreen(0));
    ASSERT_EQ(wheel->GetSelectedWord().size(), 4u);
    Start("XYZ");
    EXPECT_TRUE(wheel->SelectedLetterUIs().empty());
    EXPECT_EQ(updates.back(), "");
    std::string letters;
    for (const auto& tile : wheel->LetterUIs()) letters += tile->Letter();
    EXPECT_EQ(letters, "XYZ");
    auto expectLaidOut = [&](std::size_t n, const std::string& when) {
        std::vector<base::Vec2> circle;
        LetterWheel::CirclePositions(n, 200, circle);
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_FALSE(Tile(i).selectedIndicator->GetObject().ActiveSelf()) << when;
            // Which place a tile gets is left open, because a level's letters may be shuffled when
            // they are laid out.
            EXPECT_TRUE(std::any_of(circle.begin(), circle.end(),
                                    [&](base::Vec2 p) { return base::Vec2::Distance(p, Place(i)) < 1e-3f; }))
                << when << ": tile " << i << " off the circle";
        }
    };
    expectLaidOut(3, "mid-drag");
    play.Release(OnScreen(0));
    EXPECT_TRUE(words.empty()) << "the drag ended with the level";

    wheel->Scramble();
    play.t.Step();
    Start("ABCDE");
    // Runs past the end of the old shuffle. If it were still going, it would carry tiles to places
    // of the three-letter circle, and apart from the top one those are not on the five-letter
    // circle.
    play.t.StepSeconds(LetterWheel::kShuffleSeconds + 0.1);
    expectLaidOut(5, "mid-shuffle");
}

TEST_F(WheelTest, LettersTakeTheColoursOfANewSkinByTheirState) {
    play.Skins();
    Start("ABC");
    PlaceTiles({{-200, 0}, {0, 0}, {200, 0}});
    wheel->selectThreshold = 60;
    play.Press(OnScreen(1));
    // The skin changes while the finger is down, so each tile has to be coloured by the state it
    // is in at that moment.
    Vexmoor::Skins::SkinsManager::SetActiveSkin(1, 0);
    EXPECT_EQ(Tile(1).letterText->Color(), base::Color::FromRgba8(0xe0, 0xe0, 0xe0)) << "chosen";
    EXPECT_EQ(Tile(0).letterText->Color(), base::Color::FromRgba8(0xf0, 0xf0, 0xf0));
    play.Release(OnScreen(1));
    EXPECT_EQ(Tile(1).letterText->Color(), base::Color::FromRgba8(0xf0, 0xf0, 0xf0));
}

// ---- the spelled word ---------------------------------------------------------------------------

struct SelectedLettersTest : ::testing::Test {
    WordPlayApp play;
    SelectedLetters* view = play.Make<SelectedLetters>("Game/SelectedLetters");
    // Follows the view and its container without a check, so a test asserts that the view exists
    // before it uses this.
    engine::CanvasGroup& Group() const { return *view->container->GetComponent<engine::CanvasGroup>(); }
    float X() const { return view->container->Rect()->AnchoredPosition().x; }
};

TEST_F(SelectedLettersTest, AWrongWordShakesAcrossThenFadesAndTheNextWordCutsItShort) {
    ASSERT_NE(view, nullptr);
    view->SetSelectedLetters("TAC");
    EXPECT_FLOAT_EQ(Group().Alpha(), 1);
    view->SetWrong();
    std::vector<float> extremes;
    for (int frame = 0; frame < 18; ++frame) {
        play.t.Step();
        extremes.push_back(X());
    }
    // Places are sampled once a frame and may miss the exact peak of a swing, hence the margin of
    // half a unit.
    EXPECT_NEAR(*std::min_element(extremes.begin(), extremes.end()), -10, 0.5f);
    EXPECT_NEAR(*std::max_element(extremes.begin(), extremes.end()), 10, 0.5f);
    play.t.StepSeconds(0.1);
    EXPECT_NEAR(X(), 0, 1e-3f);
    EXPECT_LT(Group().Alpha(), 1);
    play.t.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Group().Alpha(), 0);

    view->SetWrong();
    play.t.Step(2);
    view->SetSelectedLetters("C");
    // The shake was cut off two frames in, at whatever offset it had reached. The view must stay
    // there; it is not expected to return to 0.
    const float x = X();
    play.t.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(X(), x) << "the shake stops";
    EXPECT_FLOAT_EQ(Group().Alpha(), 1);
    EXPECT_EQ(view->selectedLettersText->GetText(), "C");
}

TEST_F(SelectedLettersTest, ACorrectWordMeltsAndAnEmptyOneFades) {
    ASSERT_NE(view, nullptr);
    view->SetSelectedLetters("CAT");
    view->SetCorrect();
    // No frame has passed, so the letters vanish at once while the background takes time to fade.
    EXPECT_FLOAT_EQ(view->selectedLettersText->Color().a, 0);
    play.t.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(view->backgroundImage->Color().a, 0);
    // The group stays at full strength: a correct word is hidden by its own text and background, a
    // wrong one by fading the group.
    EXPECT_FLOAT_EQ(Group().Alpha(), 1);

    view->SetSelectedLetters("");
    EXPECT_FLOAT_EQ(view->backgroundImage->Color().a, 1) << "full strength again";
    play.t.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Group().Alpha(), 0);
}

}  // namespace
}  // namespace Glyphweave::Testing
