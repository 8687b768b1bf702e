/*
 * Checks the crossword board, from cell size and placement to taps, coins, colours, shaking and
 * rebuilding. GridTest makes a real board from its template, and Start then lays out the small
 * level above it, whose words cross at one cell. Tests change the board through ShowWord,
 * ShowLetterForHint or the save data and read back cell states, visible parts and the wallet.
 * Setup reads the save data, so a test that wants a saved level fills it in before calling Start.
 */
#include "game/board/word_board_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/layout.h"
#include "game/look/skin_colors.h"
#include "tests/game/word_play_app.h"

namespace Glyphweave::Testing {
namespace {

using State = WordBoardCell::State;

// CAT across row 0 with a coin on its T; TOP down column 2, crossing CAT at that T, with coins on
// its O and P; DOG across row 3, clear of the others, with a coin on its G.
const char* const kGridLevel = R"({"id": "g1", "type": 0, "letters": "CATOPDG", "rowCount": 4, "colCount": 4,
  "words": [
    {"word": "CAT", "vertical": false, "rowIndex": 0, "colIndex": 0, "coinIndices": [2]},
    {"word": "TOP", "vertical": true, "rowIndex": 0, "colIndex": 2, "coinIndices": [1, 2]},
    {"word": "DOG", "vertical": false, "rowIndex": 3, "colIndex": 1, "coinIndices": [2]}
  ]})";

struct GridTest : ::testing::Test {
    WordPlayApp play;
    // Made by play, which must therefore be declared before it.
    WordBoardGrid* board = play.Make<WordBoardGrid>("Game/WordBoardGrid");
    ActiveLevel level = MakeLevel(kGridLevel);
    std::vector<std::pair<int, int>> taps;

    // Problems logged along the way fail a test even when all its own checks pass.
    void TearDown() override { EXPECT_EQ(play.Problems(), std::vector<std::string>{}); }
    void SetUp() override {
        // A fatal failure here keeps the test body from running with a null board.
        ASSERT_NE(board, nullptr) << ::testing::PrintToString(play.Problems());
        // With both anchors on one point, the size delta is the board's actual size: 1000 by 800.
        board->RectT()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        board->RectT()->SetSizeDelta({1000, 800});
        board->Initialize();
        board->OnWordBoardCellClicked = [this](int r, int c) { taps.emplace_back(r, c); };
    }
    // Can be called again after the level has changed, which builds the board anew.
    void Start() {
        board->Setup(level);
        play.t.Step();
    }
    const WordData& Word(const std::string& text) { return *level.levelData->GetLevelWordData(text); }
    // For positions that a word passes through. Elsewhere CellAt returns null, so tests of empty
    // positions call it directly.
    WordBoardCell& Cell(int r, int c) const { return *board->CellAt(r, c); }
    std::string Letters(int r, int c) const { return Cell(r, c).letterText->GetText(); }
    bool CoinShown(int r, int c) const { return Cell(r, c).coinObject->ActiveSelf(); }
};

TEST(WordBoardGridSize, CellsAreAsLargeAsTheTightestSideAllowsUpToTheLimit) {
    struct Case {
        float width, height;
        int rows, cols;
        float expected;
    };
    const Case cases[] = {
        {1000, 600, 5, 6, 112},           // (600 − 40) / 5 against (1000 − 50) / 6
        {1000, 2000, 5, 6, 950.0f / 6},   // the width binds, not made whole
        {4000, 4000, 3, 3, 200},          // the limit
    };
    // The gap of 10 counts between cells, one fewer than the rows or columns. In the third case
    // (4000 − 20) / 3 would be about 1327, so the limit of 200 applies.
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(WordBoardGrid::CellSizeFor(c.width, c.height, c.rows, c.cols, 10, 200), c.expected)
            << c.width << "x" << c.height;
    }
}

TEST_F(GridTest, EveryPositionGetsAPlacementAndCellsStandWhereWordsPass) {
    Start();
    // The height gives (800 − 42) / 4 = 189.5, just under the limit of 190. The width would allow
    // 239.5.
    EXPECT_FLOAT_EQ(board->GridCellSize(), std::min(190.0f, (800.0f - 3 * 14) / 4));
    const engine::Object* grid = board->BoardContainer();
    // Positions without a word get a child as well, as the layout places children by order: row r
    // and column c is child 4r + c, so child 6 is cell_1_2.
    ASSERT_EQ(grid->ChildCount(), 16u);
    EXPECT_EQ(grid->Child(0)->Name(), "cell_0_0");
    EXPECT_EQ(grid->Child(6)->Name(), "cell_1_2");
    auto* layout = grid->GetComponent<engine::GridLayoutGroup>();
    EXPECT_FLOAT_EQ(layout->CellSize().x, board->GridCellSize());
    EXPECT_EQ(Letters(0, 2), "T") << "the crossing cell";
    EXPECT_EQ(Letters(2, 2), "P");
    EXPECT_EQ(Letters(3, 3), "G");
    EXPECT_EQ(board->CellAt(1, 0), nullptr) << "no word passes there";
    EXPECT_EQ(board->CellAt(4, 0), nullptr);
    EXPECT_EQ(Cell(0, 0).CurrentState, State::Blank);
    EXPECT_FLOAT_EQ(Cell(0, 0).letterText->Color().a, 0) << "a blank letter is invisible";
    EXPECT_TRUE(CoinShown(1, 2));
    EXPECT_TRUE(CoinShown(0, 2)) << "CAT's coin on the T";
    EXPECT_FALSE(CoinShown(0, 0));
    const float scale = Cell(0, 0).GetTransform().LocalScale().x;
    // A cell keeps the size of its template and is scaled to fit, so the product has to match the
    // grid's cell size.
    EXPECT_NEAR(scale * Cell(0, 0).RectT()->Rect().width, board->GridCellSize(), 1e-3f);
}

TEST_F(GridTest, ATapOnACellReportsItsOwnRowAndColumn) {
    Start();
    play.t.Step();
    for (const auto& [r, c] : std::vector<std::pair<int, int>>{{0, 0}, {0, 2}, {2, 2}, {3, 1}, {3, 3}}) {
        const engine::Object& cell = Cell(r, c).GetObject();
        // Goes through the pointer rather than calling the cell, so it also checks that each cell
        // lies where it is drawn.
        play.t.Tap(play.ScreenOf(*cell.Rect(), {0, 0}));
        ASSERT_FALSE(taps.empty()) << r << "," << c;
        EXPECT_EQ(taps.back(), std::make_pair(r, c));
    }
    EXPECT_EQ(taps.size(), 5u);
}

TEST_F(GridTest, AFoundWordPaysOnlyItsBlankCoinCellsOnce) {
    Start();
    board->ShowLetterForHint(Word("TOP"), 1);  // no coin counter: a hinted coin is not paid
    EXPECT_EQ(Cell(1, 2).CurrentState, State::Hint);
    EXPECT_FALSE(CoinShown(1, 2)) << "the coin leaves with the blank";
    // HasCoin stays set after the coin is hidden, so it can't tell on its own whether a coin is
    // still to be paid. The cell's state decides that.
    EXPECT_TRUE(Cell(1, 2).HasCoin);
    board->ShowWord(Word("TOP"));
    EXPECT_EQ(play.wallet->CoinsAdded(), 2) << "the T and the P; the hinted O was not blank";
    // The word's two coins arrive as one payment, not one per cell.
    ASSERT_EQ(play.wallet->added.size(), 1u);
    EXPECT_EQ(play.wallet->added[0].reason, REASON::Word);
    EXPECT_EQ(play.wallet->added[0].placement, PLACE::Game);
    board->ShowWord(Word("CAT"));
    EXPECT_EQ(play.wallet->CoinsAdded(), 2) << "the crossing T was paid already";
    board->ShowWord(Word("TOP"));
    EXPECT_EQ(play.wallet->CoinsAdded(), 2);
    EXPECT_EQ(Cell(0, 0).CurrentState, State::Found);
    EXPECT_EQ(Cell(0, 0).letterBackground->GetObject().ActiveSelf(), true);
}

TEST_F(GridTest, AHintedCellTurnsFromTheHintColourToTheFoundColour) {
    Start();
    board->ShowLetterForHint(Word("DOG"), 0);
    play.t.StepSeconds(1);
    const base::Color hint = SkinColor("GridCellLeterHint");
    EXPECT_EQ(Cell(3, 1).letterText->Color(), hint);
    EXPECT_FLOAT_EQ(Cell(3, 1).letterText->GetTransform().LocalScale().x, 1);
    board->ShowWord(Word("DOG"));
    // A single frame catches the change of colour partway, when the letter has left the hint
    // colour but not reached the final one.
    play.t.Step();
    const base::Color midway = Cell(3, 1).letterText->Color();
    EXPECT_NE(midway, SkinColor("GridCellLeterFound"));
    EXPECT_FLOAT_EQ(midway.a, 1) << "the letter stays shown while its colour changes";
    play.t.StepSeconds(1);
    EXPECT_EQ(Cell(3, 1).letterText->Color(), SkinColor("GridCellLeterFound"));
    EXPECT_FLOAT_EQ(Cell(3, 1).letterBackground->Color().a, 1);
}

TEST_F(GridTest, ShownLettersTakeTheColoursOfANewSkinAtOnceAndBlankOnesStayHidden) {
    play.Skins();
    Start();
    board->ShowWord(Word("CAT"));
    board->ShowLetterForHint(Word("DOG"), 0);
    play.t.StepSeconds(1);
    EXPECT_EQ(Cell(0, 0).letterText->Color(), SkinColor("GridCellLeterFound"));
    // No frame is stepped after this, so the shown letters must be recoloured within the call
    // itself.
    Vexmoor::Skins::SkinsManager::SetActiveSkin(1, 0);
    const base::Color found = base::Color::FromRgba8(0xc0, 0xc0, 0xc0);
    EXPECT_EQ(SkinColor("GridCellLeterFound"), found);
    EXPECT_EQ(Cell(0, 0).letterText->Color(), found);
    EXPECT_EQ(Cell(3, 1).letterText->Color(), base::Color::FromRgba8(0xd0, 0xd0, 0xd0));
    EXPECT_FLOAT_EQ(Cell(3, 2).letterText->Color().a, 0) << "a blank letter stays invisible";
}

TEST_F(GridTest, ASavedLevelComesBackAtOnceWithoutCoinsAndReplaysShowNoCoins) {
    // SPARE is not a word of this level. Setup has to accept such an entry and still restore CAT.
    level.levelSaveData->foundWords = {"CAT", "SPARE"};
    (*level.levelSaveData->HintIndices("DOG"))[2] = true;
    Start();
    EXPECT_EQ(Cell(0, 1).CurrentState, State::Found);
    EXPECT_FLOAT_EQ(Cell(0, 1).letterText->Color().a, 1) << "no fade to wait for";
    EXPECT_EQ(Cell(3, 3).CurrentState, State::Hint);
    EXPECT_EQ(Cell(3, 2).CurrentState, State::Blank);
    // The T under CAT carries a coin, but restoring a found word must not pay it again.
    EXPECT_EQ(play.wallet->CoinsAdded(), 0);
    EXPECT_FALSE(CoinShown(3, 3));

    // The second half treats the level as number 5 with five levels completed, which makes it a
    // replay. Fresh save data removes the found word and the hint, so the missing coins are due to
    // the replay alone.
    level.levelData->GameLevelNumber = 5;
    level.levelSaveData = std::make_shared<LevelSaveData>(*level.levelData);
    play.Progress(5);
    Start();
    // These are all four coin cells of the level.
    for (const auto& [r, c] : std::vector<std::pair<int, int>>{{0, 2}, {1, 2}, {2, 2}, {3, 3}}) {
        EXPECT_FALSE(Cell(r, c).HasCoin) << r << "," << c;
    }
}

TEST_F(GridTest, AShakeJigglesAcrossTheWordAndSettles) {
    Start();
    play.t.Step();
    std::vector<float> firstY, secondY;
    board->ShakeWord(Word("CAT"));
    for (int frame = 0; frame < 6; ++frame) {
        play.t.Step();
        firstY.push_back(Cell(0, 0).RectT()->AnchoredPosition().y);
        secondY.push_back(Cell(0, 1).RectT()->AnchoredPosition().y);
        // Cells of a horizontal word move up and down, so x stays at 0 in each frame.
        EXPECT_FLOAT_EQ(Cell(0, 0).RectT()->AnchoredPosition().x, 0);
    }
    // Index 2 is the third frame, where neighbours are 10 units off in opposite directions.
    EXPECT_NEAR(firstY[2], 10, 0.5f) << "the first cell up in the first pass";
    EXPECT_NEAR(secondY[2], -10, 0.5f) << "its neighbour down";
    play.t.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(Cell(0, 0).RectT()->AnchoredPosition().y, 0);

    board->ShakeWord(Word("TOP"));
    play.t.Step(3);
    // This cell is the word's second letter, so after three frames it has the same −10 as CAT's
    // second letter, but along x.
    EXPECT_NEAR(Cell(1, 2).RectT()->AnchoredPosition().x, -10, 0.5f) << "a vertical word moves sideways";
    play.t.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(Cell(1, 2).RectT()->AnchoredPosition().x, 0);
}

TEST_F(GridTest, AChangeOfHeightRebuildsTheGridKeepingWhatWasShown) {
    Start();
    board->ShowWord(Word("DOG"));
    // A newly built grid takes its found cells from the save data, so the word is recorded there
    // too before the size changes.
    level.levelSaveData->foundWords.push_back("DOG");
    const float before = board->GridCellSize();
    board->RectT()->SetSizeDelta({1000, 400});
    // The rebuild follows the resize within this time rather than being expected at once. The new
    // size is (400 − 42) / 4 = 89.5.
    play.t.StepSeconds(1.2);
    EXPECT_FLOAT_EQ(board->GridCellSize(), (400.0f - 3 * 14) / 4);
    EXPECT_LT(board->GridCellSize(), before);
    EXPECT_EQ(Cell(3, 2).CurrentState, State::Found);
    // Still 16, so the old placements were replaced and not added to.
    EXPECT_EQ(board->BoardContainer()->ChildCount(), 16u);
}

}  // namespace
}  // namespace Glyphweave::Testing
