/*
 * Checks the board that lists words in columns: how words are shared out, how cells map to words
 * and letters, what coin words pay, and how a second level reuses the board. Levels come from
 * ListLevel, which generates as many words as a test asks for, so the column layout follows from
 * one number. Cells are looked up by word through GetWordGridCells and not by position on screen.
 */
#include "game/board/word_board_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "tests/game/word_play_app.h"

namespace Glyphweave::Testing {
namespace {

using State = WordBoardCell::State;

// The index is part of the word and adds to its length: the first four are WW0, WWW1, WWWW2 and
// WW3. That keeps words distinct when their run of W is equal. A count of 0 gives an empty list.
std::string ListLevel(int words) {
    std::string text = R"({"id": "l1", "type": 1, "letters": "ABCDEFGH", "words": [)";
    for (int i = 0; i < words; ++i) {
        if (i > 0) text += ",";
        // Distinct words of two to four letters; only the first carries coins.
        text += R"({"word": ")" + std::string(static_cast<std::size_t>(2 + i % 3), 'W') + std::to_string(i) +
                R"(", "awardCoins": )" + (i == 0 ? "true" : "false") + "}";
    }
    return text + "]}";
}

struct ListTest : ::testing::Test {
    WordPlayApp play;
    WordBoardList* board = play.Make<WordBoardList>("Game/WordBoardList");
    std::vector<std::pair<int, int>> taps;

    void TearDown() override { EXPECT_EQ(play.Problems(), std::vector<std::string>{}); }
    // The board is checked before its first use, so a template that fails to load ends the test
    // here with the logged problems.
    void SetUp() override {
        ASSERT_NE(board, nullptr) << ::testing::PrintToString(play.Problems());
        board->Initialize();
        board->OnWordBoardCellClicked = [this](int r, int c) { taps.emplace_back(r, c); };
    }
};

TEST(WordBoardListColumns, TheFirstColumnsTakeTheWordsLeftOver) {
    struct Case {
        int words;
        std::vector<std::int32_t> expected;
    };
    // With at most 3 columns and 5 words wanted in each, 7 words need 2 columns and split 4 and 3.
    // 16 words would need 4, so they share 3 columns: 5 each, and the one left over goes to the
    // first. No words means no columns.
    const Case cases[] = {{3, {3}}, {5, {5}}, {7, {4, 3}}, {16, {6, 5, 5}}, {40, {14, 13, 13}}, {0, {}}};
    for (const Case& c : cases) {
        EXPECT_EQ(WordBoardList::ColumnSizes(c.words, 3, 5), c.expected) << c.words << " words";
    }
}

TEST_F(ListTest, WordsStandInColumnsAndCellsKnowTheirWordAndLetter) {
    ActiveLevel level = MakeLevel(ListLevel(7));
    board->Setup(level);
    play.t.Step();
    const engine::Object* list = board->BoardContainer();
    std::size_t shown = 0;
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < list->ChildCount(); ++i) {
        // Inactive children can remain under the container, so only active ones count as columns.
        if (!list->Child(i)->ActiveSelf()) continue;
        ++shown;
        rows.push_back(list->Child(i)->ChildCount());
    }
    EXPECT_EQ(shown, 2u);
    EXPECT_EQ(rows, (std::vector<std::size_t>{4, 3}));
    const auto& words = level.levelData->Words();
    for (std::size_t w = 0; w < words.size(); ++w) {
        const WordBoard::Cells cells = board->GetWordGridCells(words[w]);
        ASSERT_EQ(cells.size(), base::CodePointCount(words[w].Word));
        for (std::size_t k = 0; k < cells.size(); ++k) {
            // Row is the word's index in the level and Col the letter's index, wherever the word
            // stands on screen. The fifth word, for instance, is row 4 although it opens the
            // second column.
            EXPECT_EQ(cells[k]->Row, static_cast<int>(w));
            EXPECT_EQ(cells[k]->Col, static_cast<int>(k));
            EXPECT_EQ(cells[k]->HasCoin, words[w].AwardCoins);
        }
    }
    const WordBoard::Cells last = board->GetWordGridCells(words.back());
    last.back()->OnClick();
    EXPECT_EQ(taps, (std::vector<std::pair<int, int>>{{6, static_cast<int>(last.size()) - 1}}));
}

TEST_F(ListTest, CoinWordsPayEveryLetterAlsoOnACompletedLevel) {
    ActiveLevel level = MakeLevel(ListLevel(3));
    // Unlike on the crossword board, progress past the level doesn't take the coins away.
    play.Progress(99);
    board->Setup(level);
    const WordData* coinWord = nullptr;
    for (const WordData& w : level.levelData->Words()) {
        // Found by its flag, so the test doesn't depend on the order of the words.
        if (w.AwardCoins) coinWord = &w;
    }
    ASSERT_NE(coinWord, nullptr);
    for (const auto& cell : board->GetWordGridCells(*coinWord)) EXPECT_TRUE(cell->coinObject->ActiveSelf());
    board->ShowWord(*coinWord);
    // One coin per character: WW0 has three, so it pays 3.
    EXPECT_EQ(play.wallet->CoinsAdded(), static_cast<int>(base::CodePointCount(coinWord->Word)));
}

TEST_F(ListTest, ANewLevelBuildsFromThePoolsWithoutLeftovers) {
    ActiveLevel big = MakeLevel(ListLevel(16));
    board->Setup(big);
    // Turns some cells to found before they are given back, so a reused cell that kept its old
    // state would fail the Blank check below.
    board->ShowWord(big.levelData->Words()[3]);
    ActiveLevel small = MakeLevel(ListLevel(3));
    board->Setup(small);
    play.t.Step();
    const engine::Object* list = board->BoardContainer();
    std::size_t columns = 0;
    for (std::size_t i = 0; i < list->ChildCount(); ++i) columns += list->Child(i)->ActiveSelf() ? 1 : 0;
    // 16 words filled three columns and 3 words need one, so the other two must be gone or
    // inactive.
    EXPECT_EQ(columns, 1u);
    for (const WordData& w : small.levelData->Words()) {
        for (const auto& cell : board->GetWordGridCells(w)) EXPECT_EQ(cell->CurrentState, State::Blank);
    }
    // A word from the previous level gives an empty list, so its old cells can't be reached
    // through the board.
    EXPECT_TRUE(board->GetWordGridCells(big.levelData->Words()[15]).empty());
}

}  // namespace
}  // namespace Glyphweave::Testing
