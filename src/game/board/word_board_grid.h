#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/ui/layout.h"
#include "game/board/word_board.h"
#include "game/kit/object_pool.h"
#include "game/levels/level_data.h"

namespace Glyphweave {

/// The crossword board of grid levels: square cells at fixed rows and columns, as large as the
/// board allows up to a limit. Every grid position gets a placement so the grid keeps its shape;
/// cells stand only where a word passes. A change of the board's height rebuilds it, until it is
/// cleared.
class WordBoardGrid : public WordBoard {
public:
    static constexpr int kPooledInAdvance = 9;
    static constexpr double kResizeCheckSeconds = 1;  // real time

    float maxCellSize = 200;
    float cellSpacing = 10;
    engine::Ref<WordBoardCell> wordBoardCellTemplate;

    void Initialize() override;
    void Setup(const ActiveLevel& level) override;
    void Clear() override;
    Cells GetWordGridCells(const WordData& word) override;

    /// The side of one cell at the last set-up, in the board's local units.
    float GridCellSize() const { return gridCellSize; }
    /// The cell at a row and column; none where no word passes.
    WordBoardCell* CellAt(std::int32_t row, std::int32_t col) const;
    engine::Object* BoardContainer() const { return boardContainer.Get(); }

    /// The side of a square cell that lets rows × cols cells and their spacing fit the size.
    static float CellSizeFor(float width, float height, std::int32_t rows, std::int32_t cols, float spacing,
                             float maxCellSize);

    static void Describe(engine::TypeBuilder<WordBoardGrid>& b);

private:
    void Build(const ActiveLevel& level);
    void ReturnCells();
    void LayOut(std::int32_t rows, std::int32_t cols);
    WordBoardCell* GetOrCreateCell(std::int32_t row, std::int32_t col);
    float BoardHeight() const;
    engine::Routine CheckResize();

    std::unique_ptr<Vexmoor::Words::ObjectPool> cellPlacementPool;
    std::unique_ptr<Vexmoor::Words::ObjectPool> wordBoardCellPool;
    engine::Ref<engine::Object> boardContainer;
    float gridCellSize = 0;
    std::vector<std::vector<engine::Ref<engine::Object>>> cellPlacements;
    std::vector<std::vector<engine::Ref<WordBoardCell>>> wordBoardCells;
    std::optional<ActiveLevel> _bakedLevel;
    float _bakedSizeY = 0;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::RoutineHandle resizeCheck;
};

}  // namespace Glyphweave
