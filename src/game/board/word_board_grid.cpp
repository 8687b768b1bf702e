/*
 * Lays a level out as a grid of pooled placements and puts a letter cell into the positions that
 * words pass through. Initialize makes the pools and the layout container, so it has to run before
 * Setup. Setup hands over to Build, which empties the old board, sizes the grid, fills in letters
 * and coins, and then records the level and the board's height. A routine compares that height
 * with the current one and calls Build again when they differ. Placements and cells are kept in
 * two tables of the same shape, indexed by row and column.
 */
#include "game/board/word_board_grid.h"

#include <algorithm>

#include "base/text.h"
#include "game/board/board_rewards.h"

namespace Glyphweave {
namespace {

using Vexmoor::Words::ObjectPool;

// Gives null for a position outside the table as well as for one that holds nothing, so callers
// can pass unchecked coordinates.
template <typename T>
T* At(const std::vector<std::vector<engine::Ref<T>>>& grid, std::int32_t row, std::int32_t col) {
    if (row < 0 || col < 0 || static_cast<std::size_t>(row) >= grid.size()) return nullptr;
    const auto& line = grid[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(col) < line.size() ? line[static_cast<std::size_t>(col)].Get() : nullptr;
}

}  // namespace

void WordBoardGrid::Describe(engine::TypeBuilder<WordBoardGrid>& b) {
    b.Base<WordBoard>();
    b.Field("maxCellSize", &WordBoardGrid::maxCellSize);
    b.Field("cellSpacing", &WordBoardGrid::cellSpacing);
    b.Field("wordBoardCellTemplate", &WordBoardGrid::wordBoardCellTemplate);
}

// Takes the gaps off each side first, then divides what is left among the cells. A 1000 × 800
// board with 5 rows, 6 columns, spacing 10 and a limit of 200 allows (800 - 40) / 5 = 152 by
// height and about 158 by width, so the side is 152.
float WordBoardGrid::CellSizeFor(float width, float height, std::int32_t rows, std::int32_t cols, float spacing,
                                 float maxCellSize) {
    // An empty grid has no count to divide by.
    if (rows <= 0 || cols <= 0) return maxCellSize;
    const float byHeight = (height - spacing * static_cast<float>(rows - 1)) / static_cast<float>(rows);
    const float byWidth = (width - spacing * static_cast<float>(cols - 1)) / static_cast<float>(cols);
    return std::min({maxCellSize, byHeight, byWidth});
}

void WordBoardGrid::Initialize() {
    cellPlacements.clear();
    wordBoardCells.clear();
    engine::Object* placement = engine::Object::Create("cell_template", &GetObject());
    placement->SetActive(false);
    engine::Object* container = ObjectPool::CreatePoolContainer(&GetObject(), "pool_container");
    cellPlacementPool = std::make_unique<ObjectPool>(placement, kPooledInAdvance, container);
    engine::Object* cell = wordBoardCellTemplate ? &wordBoardCellTemplate->GetObject() : nullptr;
    wordBoardCellPool = std::make_unique<ObjectPool>(cell, kPooledInAdvance, container);
    engine::Object* board = engine::Object::Create("board_container", &GetObject());
    board->AddComponent<engine::GridLayoutGroup>();
    auto* fitter = board->AddComponent<engine::ContentSizeFitter>();
    fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    boardContainer = board;
    // Kept because both the cell size and the resize check are measured on the board's own
    // rectangle, not on the container, which grows with its content.
    _rectTransform = RectT();
}

float WordBoardGrid::BoardHeight() const {
    const engine::RectTransform* rect = _rectTransform.Get();
    return rect != nullptr ? rect->Rect().height : 0;
}

// Build runs first, so the new routine starts with a height that was just recorded. The old
// routine is stopped so that two don't run side by side.
void WordBoardGrid::Setup(const ActiveLevel& level) {
    Build(level);
    StopRoutine(resizeCheck);
    resizeCheck = StartRoutine(CheckResize());
}

// Also called from the resize routine, and therefore leaves that routine's handle alone.
void WordBoardGrid::Build(const ActiveLevel& level) {
    ReturnCells();
    LevelData& data = *level.levelData;
    // A negative count would turn into a huge one when cast to an unsigned size below.
    const std::int32_t rows = std::max(0, data.BoardRows());
    const std::int32_t cols = std::max(0, data.BoardCols());
    LayOut(rows, cols);
    // GetOrCreateCell writes into this table by index, so it must have its full shape before the
    // first word is placed.
    wordBoardCells.assign(static_cast<std::size_t>(rows),
                          std::vector<engine::Ref<WordBoardCell>>(static_cast<std::size_t>(cols)));
    const bool completed = board_rewards::IsLevelCompleted(data);
    for (const WordData& word : data.Words()) {
        // Decoded into code points, so that an index counts letters and not bytes: "é" as one code
        // point takes two bytes but one cell.
        const std::u32string letters = base::DecodeUtf8(word.Word);
        for (std::size_t k = 0; k < letters.size(); ++k) {
            const auto index = static_cast<std::int32_t>(k);
            WordBoardCell* cell = GetOrCreateCell(word.RowOf(index), word.ColOf(index));
            if (cell == nullptr) continue;
            std::string letter;
            base::AppendUtf8(letter, letters[k]);
            cell->SetLetter(letter);
            // A crossing cell keeps the coin an earlier word gave it.
            if (cell->HasCoin) continue;
            const auto& coins = word.CoinIndices;
            const bool coin = coins && std::find(coins->begin(), coins->end(), index) != coins->end();
            cell->SetCoin(coin && !completed);
        }
    }
    ShowFoundWords(level);
    _bakedLevel = level;
    _bakedSizeY = BoardHeight();
}

void WordBoardGrid::LayOut(std::int32_t rows, std::int32_t cols) {
    const engine::RectTransform* rect = _rectTransform.Get();
    const base::Rect bounds = rect != nullptr ? rect->Rect() : base::Rect{};
    gridCellSize = CellSizeFor(bounds.width, bounds.height, rows, cols, cellSpacing, maxCellSize);
    engine::Object* board = boardContainer.Get();
    if (board == nullptr) return;
    if (auto* grid = board->GetComponent<engine::GridLayoutGroup>()) {
        // The group breaks lines by child order alone, which is why the placements below are made
        // row by row. With 3 columns the fourth child starts the second row.
        grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, cols);
        grid->SetSpacing({cellSpacing, cellSpacing});
        grid->SetCellSize({gridCellSize, gridCellSize});
    }
    cellPlacements.assign(static_cast<std::size_t>(rows), {});
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            engine::Object* placement = cellPlacementPool->GetObject(board);
            placement->SetName("cell_" + std::to_string(r) + "_" + std::to_string(c));
            // A reused placement may hold an older spot among its siblings; moving it last
            // restores the order of the loop.
            placement->SetAsLastSibling();
            cellPlacements[static_cast<std::size_t>(r)].emplace_back(placement);
        }
    }
}

// Where words cross, the later word gets the cell the earlier one made.
WordBoardCell* WordBoardGrid::GetOrCreateCell(std::int32_t row, std::int32_t col) {
    if (WordBoardCell* existing = At(wordBoardCells, row, col)) return existing;
    engine::Object* placement = At(cellPlacements, row, col);
    // The placement lookup is also the bounds check for the write into wordBoardCells below, as
    // both tables have the same rows and columns.
    if (placement == nullptr || !wordBoardCellPool) return nullptr;
    WordBoardCell* cell = wordBoardCellPool->GetObject<WordBoardCell>(placement);
    if (cell == nullptr) return nullptr;
    PrepareCell(*cell, row, col);
    if (const engine::RectTransform* rect = cell->RectT()) {
        const base::Rect size = rect->Rect();
        const float largest = std::max(size.width, size.height);
        // The longer side decides, so the cell keeps its proportions: a 120 × 100 cell on a 60
        // grid is scaled by 0.5. A cell without a size stays at scale 1.
        const float scale = largest > 0 ? gridCellSize / largest : 1.0f;
        cell->GetTransform().SetLocalScale({scale, scale, 1});
    }
    wordBoardCells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = cell;
    return cell;
}

WordBoardCell* WordBoardGrid::CellAt(std::int32_t row, std::int32_t col) const { return At(wordBoardCells, row, col); }

// Both ends are included. A position without a cell still adds an empty reference, so callers must
// check the entries.
WordBoard::Cells WordBoardGrid::GetWordGridCells(const WordData& word) {
    Cells cells;
    for (std::int32_t r = word.BoardRowStartIndex; r <= word.BoardRowEndIndex; ++r) {
        for (std::int32_t c = word.BoardColStartIndex; c <= word.BoardColEndIndex; ++c) {
            cells.emplace_back(At(wordBoardCells, r, c));
        }
    }
    return cells;
}

void WordBoardGrid::Clear() {
    // A cleared board stands for no level: a later change of height must not bring one back.
    StopRoutine(resizeCheck);
    _bakedLevel.reset();
    ReturnCells();
}

void WordBoardGrid::ReturnCells() {
    if (wordBoardCellPool) wordBoardCellPool->ReturnAllObjectsToPool();
    if (cellPlacementPool) cellPlacementPool->ReturnAllObjectsToPool();
    cellPlacements.clear();
    wordBoardCells.clear();
}

engine::Routine WordBoardGrid::CheckResize() {
    while (true) {
        // Built again in place: the found words and hints come back from the level's record.
        if (_bakedLevel && BoardHeight() != _bakedSizeY) {
            // Copied because Build overwrites _bakedLevel while it still works with its argument.
            const ActiveLevel level = *_bakedLevel;
            Build(level);
        }
        co_await engine::WaitRealSeconds{kResizeCheckSeconds};
    }
}

}  // namespace Glyphweave
