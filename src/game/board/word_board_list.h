#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/math.h"
#include "engine/render/sprite.h"
#include "game/board/word_board.h"
#include "game/kit/object_pool.h"

namespace Glyphweave {

/// The board of list levels: each target word is a row of cells, and the rows stand in up to a
/// few columns, the first columns taking one word more when they can't be even. The whole list
/// shrinks to fit the board. Cells are keyed by the word's text, so a list level's words differ.
/// A row can stand on a strip of its own, so that the list reads as words and never as a grid.
class WordBoardList : public WordBoard {
public:
    static constexpr int kPooledInAdvance = 10;

    std::int32_t maxNumberOfColumns = 3;
    std::int32_t preferredWordsPerColumn = 5;
    std::int32_t spaceBetweenLetters = 5;
    std::int32_t spaceBetweenRows = 10;
    std::int32_t spaceBetweenColumns = 20;
    engine::Ref<WordBoardCell> wordBoardCellTemplate;
    /// Drawn behind each row, nine-sliced, in rowColor; none leaves the rows bare.
    std::shared_ptr<engine::Sprite> rowBackground;
    base::Color rowColor{1, 1, 1, 1};
    /// Room between a row's strip and its cells, on every side.
    std::int32_t rowPadding = 0;

    void Initialize() override;
    void Setup(const ActiveLevel& level) override;
    void Clear() override;
    Cells GetWordGridCells(const WordData& word) override;

    engine::Object* BoardContainer() const { return boardContainer ? &boardContainer->GetObject() : nullptr; }

    /// How many words each column holds for that many words.
    static std::vector<std::int32_t> ColumnSizes(std::int32_t words, std::int32_t maxColumns,
                                                 std::int32_t preferredPerColumn);

    static void Describe(engine::TypeBuilder<WordBoardList>& b);

private:
    void CreateWordList(const ActiveLevel& level);
    void CreateWordCells(const WordData& word, std::int32_t index, engine::Object& row);

    std::unique_ptr<Vexmoor::Words::ObjectPool> wordBoardCellPool;
    std::unique_ptr<Vexmoor::Words::ObjectPool> columnContainerPool;
    std::unique_ptr<Vexmoor::Words::ObjectPool> rowContainerPool;
    std::unique_ptr<Vexmoor::Words::ObjectPool> cellContainerPool;
    engine::Ref<engine::RectTransform> boardContainer;
    std::map<std::string, Cells, std::less<>> wordBoardCells;
};

}  // namespace Glyphweave
