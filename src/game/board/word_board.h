#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/tween/curve.h"
#include "framework/contracts/currency_manager.h"
#include "game/board/word_board_cell.h"
#include "game/kit/ui_component_base.h"

namespace Vexmoor::Words {
class UIAnimation;
}

namespace Glyphweave {

struct ActiveLevel;
class WordData;

/// What the grid and list boards share: showing a found word or one hinted letter with their cell
/// animations, paying the coins of cells that first show their letter, shaking a word, the pulse
/// of the last word left, and restoring a saved level without animation or coins.
class WordBoard : public Vexmoor::Words::UIComponentBase {
public:
    using Cells = std::vector<engine::Ref<WordBoardCell>>;

    static constexpr float kShakeAmount = 10;  // local units
    static constexpr float kShakeStepSeconds = 0.05f;
    static constexpr int kShakePasses = 5;
    static constexpr float kLastWordStepSeconds = 0.1f;

    engine::Ref<Vexmoor::Currency::ICurrencyManager> _currencyManager;
    bool animateInCells = true;
    float animationDuration = 0.5f;   // seconds, every cell animation
    float delayBetweenCells = 0.01f;  // seconds between the cells of one word
    /// The easing of every cell animation; a straight line until the scene gives one.
    engine::Curve animationCurve = engine::Curve::Linear();
    /// Set before the first Setup; every cell made afterwards reports its taps to it.
    std::function<void(std::int32_t row, std::int32_t col)> OnWordBoardCellClicked;

    void OnCreated() override;

    virtual void Initialize() = 0;
    virtual void Setup(const ActiveLevel& level) = 0;
    virtual void Clear() = 0;
    /// The word's cells in letter order; none stands where the board has no cell for a letter.
    virtual Cells GetWordGridCells(const WordData& word) = 0;
    virtual void ShowWord(const WordData& word) { ShowWord(word, true, true); }
    virtual void ShowLetterForHint(const WordData& word, std::int32_t index) { ShowLetterForHint(word, index, true, true); }
    virtual void ShakeWord(const WordData& word);

    void ShowWord(const WordData& word, bool animate, bool awardCoins);
    void ShowLetterForHint(const WordData& word, std::int32_t index, bool animate, bool awardCoins);
    /// Shows the saved level's found words and hinted letters at once, paying nothing.
    void ShowFoundWords(const ActiveLevel& level);
    void AnimateLastWord(const WordData& word);

    static void Describe(engine::TypeBuilder<WordBoard>& b);

protected:
    /// Readies a cell just taken from a pool: blank, no coin, no animation left from earlier use.
    void PrepareCell(WordBoardCell& cell, std::int32_t row, std::int32_t col);

private:
    void ChangeState(WordBoardCell& cell, WordBoardCell::State state, bool animate, float delay);
    void AnimateCell(WordBoardCell& cell, WordBoardCell::State from, WordBoardCell::State to, float delay);
    void Ease(Vexmoor::Words::UIAnimation& animation, float delay) const;
    void PayCoins(const std::vector<engine::Ref<engine::RectTransform>>& coins);
    engine::Routine Shake(Cells cells, bool vertical);
    engine::Routine PulseLastWord(Cells cells);
};

}  // namespace Glyphweave
