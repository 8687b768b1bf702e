/*
 * Shows a level's words as rows of letter cells, spread over columns. Initialize builds inactive
 * templates for columns, rows and cell holders, a pool for each and one for the cells, and the
 * container that holds the list; it must come before Setup. Setup empties the board, creates the
 * rows and then shows the words already found. Objects nest as list, column, row, holder and cell,
 * and the cells of each word are also stored under its text for GetWordGridCells.
 */
#include "game/board/word_board_list.h"

#include <cmath>

#include "base/text.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "game/levels/level_data.h"
#include "game/widgets/level_preview_text.h"

namespace Glyphweave {
namespace {

using Vexmoor::Words::ObjectPool;

// Inactive, so the template itself doesn't show on the board.
engine::Object* MakeTemplate(engine::Object& board, const char* name) {
    engine::Object* made = engine::Object::Create(name, &board);
    made->SetActive(false);
    return made;
}

}  // namespace

void WordBoardList::Describe(engine::TypeBuilder<WordBoardList>& b) {
    b.Base<WordBoard>();
    b.Field("maxNumberOfColumns", &WordBoardList::maxNumberOfColumns);
    b.Field("preferredWordsPerColumn", &WordBoardList::preferredWordsPerColumn);
    b.Field("spaceBetweenLetters", &WordBoardList::spaceBetweenLetters);
    b.Field("spaceBetweenRows", &WordBoardList::spaceBetweenRows);
    b.Field("spaceBetweenColumns", &WordBoardList::spaceBetweenColumns);
    b.Field("wordBoardCellTemplate", &WordBoardList::wordBoardCellTemplate);
    b.Field("rowBackground", &WordBoardList::rowBackground);
    b.Field("rowColor", &WordBoardList::rowColor);
    b.Field("rowPadding", &WordBoardList::rowPadding);
}

// Uses as many columns as the preferred height asks for, up to the maximum, and gives the
// remainder out one word at a time from the left. With 3 columns at most and 5 words preferred, 11
// words want 3 columns and give 4, 4, 3. For 17 words 4 columns are wanted but 3 allowed, so the
// columns outgrow the preferred height: 6, 6, 5.
std::vector<std::int32_t> WordBoardList::ColumnSizes(std::int32_t words, std::int32_t maxColumns,
                                                     std::int32_t preferredPerColumn) {
    // Keeps both divisions below away from zero; the caller then makes no columns.
    if (words <= 0 || maxColumns <= 0 || preferredPerColumn <= 0) return {};
    // Divided as floats, since an integer division would drop the remainder before it could be
    // rounded up.
    const auto wanted = static_cast<std::int32_t>(std::ceil(static_cast<float>(words) / static_cast<float>(preferredPerColumn)));
    const std::int32_t columns = std::min(maxColumns, wanted);
    const auto base = static_cast<std::int32_t>(std::floor(static_cast<float>(words) / static_cast<float>(columns)));
    std::int32_t extra = words - base * columns;
    std::vector<std::int32_t> sizes;
    for (std::int32_t c = 0; c < columns; ++c) {
        sizes.push_back(extra > 0 ? base + 1 : base);
        if (extra > 0) --extra;
    }
    return sizes;
}

// Spacing, strip and padding are read here and go into the templates, so changing those fields
// later has no effect on them. The column limits are read at each Setup instead.
void WordBoardList::Initialize() {
    wordBoardCells.clear();
    engine::Object& board = GetObject();
    engine::Object* column = MakeTemplate(board, "column_container_template");
    auto* columnLayout = column->AddComponent<engine::VerticalLayoutGroup>();
    columnLayout->SetSpacing(static_cast<float>(spaceBetweenRows));
    columnLayout->SetChildControl(true, true);
    columnLayout->SetChildForceExpand(false, false);
    engine::Object* row = MakeTemplate(board, "row_container_template");
    auto* rowLayout = row->AddComponent<engine::HorizontalLayoutGroup>();
    rowLayout->SetSpacing(static_cast<float>(spaceBetweenLetters));
    // The row leaves its children's sizes alone; CreateWordCells gives each holder its size.
    rowLayout->SetChildControl(false, false);
    rowLayout->SetChildForceExpand(false, false);
    if (rowBackground) {
        auto* strip = row->AddComponent<engine::Image>();
        strip->SetSprite(rowBackground);
        strip->SetType(engine::Image::Type::Sliced);
        strip->SetColor(rowColor);
        strip->SetRaycastTarget(false);
        // Set only along with a strip: without a background sprite rowPadding does nothing.
        rowLayout->SetPadding({rowPadding, rowPadding, rowPadding, rowPadding});
        rowLayout->SetChildAlignment(engine::TextAnchor::MiddleLeft);
    }
    engine::Object* cellContainer = MakeTemplate(board, "cell_template");
    engine::Object* container = ObjectPool::CreatePoolContainer(&board, "pool_container");
    engine::Object* cell = wordBoardCellTemplate ? &wordBoardCellTemplate->GetObject() : nullptr;
    wordBoardCellPool = std::make_unique<ObjectPool>(cell, kPooledInAdvance, container);
    columnContainerPool = std::make_unique<ObjectPool>(column, kPooledInAdvance, container);
    rowContainerPool = std::make_unique<ObjectPool>(row, kPooledInAdvance, container);
    cellContainerPool = std::make_unique<ObjectPool>(cellContainer, kPooledInAdvance, container);
    engine::Object* list = engine::Object::Create("board_container", &board);
    list->AddComponent<ScaleToFit>();
    auto* listLayout = list->AddComponent<engine::HorizontalLayoutGroup>();
    listLayout->SetSpacing(static_cast<float>(spaceBetweenColumns));
    listLayout->SetChildControl(true, true);
    listLayout->SetChildForceExpand(true, true);
    auto* fitter = list->AddComponent<engine::ContentSizeFitter>();
    fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    boardContainer = list->Rect();
}

void WordBoardList::Setup(const ActiveLevel& level) {
    Clear();
    CreateWordList(level);
    ShowFoundWords(level);
}

// One running index crosses the column borders, so words read down the first column and go on at
// the top of the next: with sizes 4, 4, 3 the second column starts at word 4, counted from zero.
void WordBoardList::CreateWordList(const ActiveLevel& level) {
    engine::Object* list = BoardContainer();
    if (list == nullptr || level.levelData == nullptr) return;
    const std::vector<WordData>& words = level.levelData->Words();
    const auto count = static_cast<std::int32_t>(words.size());
    std::int32_t next = 0;
    for (const std::int32_t size : ColumnSizes(count, maxNumberOfColumns, preferredWordsPerColumn)) {
        engine::Object* column = columnContainerPool->GetObject(list);
        // Layout groups place children in sibling order, and a pooled object may come back with an
        // old position. Rows and holders are moved last for the same reason.
        column->SetAsLastSibling();
        for (std::int32_t i = 0; i < size && next < count; ++i, ++next) {
            engine::Object* row = rowContainerPool->GetObject(column);
            row->SetAsLastSibling();
            CreateWordCells(words[static_cast<std::size_t>(next)], next, *row);
        }
    }
}

// Gives each letter a holder of its own, which the row lays out, with the cell inside it. The cell
// is told the word's index as its row and the letter's index as its column.
void WordBoardList::CreateWordCells(const WordData& word, std::int32_t index, engine::Object& row) {
    Cells cells;
    const std::u32string letters = base::DecodeUtf8(word.Word);
    for (std::size_t k = 0; k < letters.size(); ++k) {
        engine::Object* holder = cellContainerPool->GetObject(&row);
        holder->SetAsLastSibling();
        WordBoardCell* cell = wordBoardCellPool ? wordBoardCellPool->GetObject<WordBoardCell>(holder) : nullptr;
        if (cell == nullptr) continue;
        // The row doesn't size its children, so a holder has to take over the cell's size to claim
        // the right room.
        if (engine::RectTransform* rect = holder->Rect(); rect != nullptr && cell->RectT() != nullptr) {
            rect->SetSizeDelta(cell->RectT()->Rect().Size());
        }
        PrepareCell(*cell, index, static_cast<std::int32_t>(k));
        std::string letter;
        base::AppendUtf8(letter, letters[k]);
        cell->SetLetter(letter);
        // Every letter of a coin word carries a coin, also on a level completed before.
        cell->SetCoin(word.AwardCoins);
        cells.emplace_back(cell);
    }
    // Stored under the same text that GetWordGridCells looks up; a second word with equal text
    // would replace this entry.
    wordBoardCells[word.Word] = std::move(cells);
}

// Returns a copy of the list, empty for a word that isn't on the board.
WordBoard::Cells WordBoardList::GetWordGridCells(const WordData& word) {
    const auto found = wordBoardCells.find(word.Word);
    return found != wordBoardCells.end() ? found->second : Cells{};
}

void WordBoardList::Clear() {
    // Goes from the innermost objects outwards, so cells leave their holders before the holders,
    // rows and columns are returned. Pools are null until Initialize has run and are then skipped.
    for (auto* pool : {wordBoardCellPool.get(), cellContainerPool.get(), rowContainerPool.get(), columnContainerPool.get()}) {
        if (pool != nullptr) pool->ReturnAllObjectsToPool();
    }
    wordBoardCells.clear();
}

}  // namespace Glyphweave
