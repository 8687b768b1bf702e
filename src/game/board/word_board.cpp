/*
 * Shows words and hinted letters on a board by moving cells from Blank to Hint or Found, with
 * animation and coins where asked. ShowWord and ShowLetterForHint look for cells that still owe a
 * coin and pass each state change to ChangeState, which starts the animations; PayCoins credits
 * the coins and lets them fly. ShowFoundWords uses the same two methods to restore a save, with
 * both switched off. Shaking and pulsing run as routines over their own list of cells.
 */
#include "game/board/word_board.h"

#include <algorithm>

#include "framework/services/service_locator.h"
#include "game/board/board_rewards.h"
#include "game/kit/ui_animation.h"
#include "game/levels/level_data.h"
#include "game/look/skin_colors.h"
#include "game/progress/level_save_data.h"

namespace Glyphweave {
namespace {

using Vexmoor::Words::UIAnimation;
using State = WordBoardCell::State;

engine::RectTransform* CoinRect(const WordBoardCell& cell) {
    const engine::Object* coin = cell.coinObject.Get();
    return coin != nullptr ? coin->Rect() : nullptr;
}

}  // namespace

void WordBoard::Describe(engine::TypeBuilder<WordBoard>& b) {
    b.Base<Vexmoor::Words::UIComponentBase>();
    b.Field("animateInCells", &WordBoard::animateInCells);
    b.Field("animationDuration", &WordBoard::animationDuration);
    b.Field("delayBetweenCells", &WordBoard::delayBetweenCells);
    b.Field("animationCurve", &WordBoard::animationCurve);
}

void WordBoard::OnCreated() { _currencyManager = Vexmoor::ServiceLocator::Get<Vexmoor::Currency::ICurrencyManager>(); }

void WordBoard::PrepareCell(WordBoardCell& cell, std::int32_t row, std::int32_t col) {
    cell.Row = row;
    cell.Col = col;
    cell.SetCoin(false);
    cell.OnCellClicked = OnWordBoardCellClicked;
    // Set directly, as ChangeState would leave a cell that was Found in its last use as it is.
    cell.SetState(State::Blank);
    // A cell taken back in the middle of a shake or a reveal starts still, where it belongs.
    UIAnimation::DestroyAllAnimations(cell.GetObject());
    if (engine::TextGraphic* letter = cell.letterText.Get()) UIAnimation::DestroyAllAnimations(letter->GetObject());
    if (engine::Graphic* background = cell.letterBackground.Get()) {
        UIAnimation::DestroyAllAnimations(background->GetObject());
    }
    if (engine::RectTransform* rect = cell.RectT()) rect->SetAnchoredPosition({});
}

void WordBoard::ShowWord(const WordData& word, bool animate, bool awardCoins) {
    const Cells cells = GetWordGridCells(word);
    std::vector<engine::Ref<engine::RectTransform>> coins;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        WordBoardCell* cell = cells[i].Get();
        if (cell == nullptr) continue;
        // Checked before ChangeState, which ends the Blank state: a cell hinted earlier, or
        // already shown by a crossing word, isn't paid again.
        if (awardCoins && cell->HasCoin && cell->CurrentState == State::Blank) coins.emplace_back(CoinRect(*cell));
        // Missing cells still take their turn: with 0.01 between cells, the fifth letter starts at
        // 4 × 0.01 = 0.04 seconds.
        ChangeState(*cell, State::Found, animate, delayBetweenCells * static_cast<float>(i));
    }
    if (!coins.empty()) PayCoins(coins);
}

void WordBoard::ShowLetterForHint(const WordData& word, std::int32_t index, bool animate, bool awardCoins) {
    const Cells cells = GetWordGridCells(word);
    if (index < 0 || static_cast<std::size_t>(index) >= cells.size()) return;
    WordBoardCell* cell = cells[static_cast<std::size_t>(index)].Get();
    if (cell == nullptr) return;
    if (awardCoins && cell->HasCoin && cell->CurrentState == State::Blank && board_rewards::CoinCounterExists()) {
        PayCoins({engine::Ref<engine::RectTransform>(CoinRect(*cell))});
    }
    ChangeState(*cell, State::Hint, animate, 0);
}

void WordBoard::ShowFoundWords(const ActiveLevel& level) {
    const LevelSaveData* save = level.levelSaveData.get();
    if (save == nullptr || level.levelData == nullptr) return;
    for (const WordData& word : level.levelData->Words()) {
        const auto& found = save->foundWords;
        if (std::find(found.begin(), found.end(), word.Word) != found.end()) {
            ShowWord(word, false, false);
            // A found word shows all its letters, so its hints needn't be looked at.
            continue;
        }
        const LevelSaveData::HintFlags* flags = save->HintIndices(word.Word);
        if (flags == nullptr) continue;
        for (std::size_t i = 0; i < flags->size(); ++i) {
            if ((*flags)[i]) ShowLetterForHint(word, static_cast<std::int32_t>(i), false, false);
        }
    }
}

void WordBoard::ChangeState(WordBoardCell& cell, State state, bool animate, float delay) {
    // Found is final: a later hint, or a second word through the same cell, neither takes the
    // state back nor replays the animation. Only PrepareCell makes the cell Blank again.
    if (cell.CurrentState == State::Found) return;
    // Kept before SetState overwrites it, as the choice of animations depends on both states.
    const State old = cell.CurrentState;
    cell.SetState(state);
    if (animateInCells && animate) AnimateCell(cell, old, state, delay);
}

void WordBoard::Ease(UIAnimation& animation, float delay) const {
    animation.style = UIAnimation::Style::Custom;
    animation.animationCurve = animationCurve;
    animation.startDelay = delay;
    animation.startOnFirstFrame = true;
    animation.Play();
}

// The pair of states picks the animations. Blank to Hint fades in and scales up the letter; Blank
// to Found does the same and fades in the background; Hint to Found fades in the background and
// turns the letter from the hint colour to the found one. Hint to Hint starts nothing.
void WordBoard::AnimateCell(WordBoardCell& cell, State from, State to, float delay) {
    engine::TextGraphic* letter = cell.letterText.Get();
    engine::Graphic* background = cell.letterBackground.Get();
    const bool fadeLetterIn = from == State::Blank;
    const bool scaleLetterUp = from == State::Blank;
    const bool fadeBackgroundIn = to == State::Found;
    if (letter != nullptr && fadeLetterIn) {
        // SetState has already given the letter its new colour, so only the alpha is animated.
        const base::Color color = letter->Color();
        Ease(*UIAnimation::Color(*letter, color.WithAlpha(0), color.WithAlpha(1), animationDuration), delay);
    }
    if (letter != nullptr && scaleLetterUp && letter->RectT() != nullptr) {
        Ease(*UIAnimation::ScaleX(*letter->RectT(), 0, 1, animationDuration), delay);
        Ease(*UIAnimation::ScaleY(*letter->RectT(), 0, 1, animationDuration), delay);
    }
    if (background != nullptr && fadeBackgroundIn) {
        const base::Color color = background->Color();
        Ease(*UIAnimation::Color(*background, color.WithAlpha(0), color.WithAlpha(1), animationDuration), delay);
    }
    if (letter != nullptr && from == State::Hint && to == State::Found) {
        Ease(*UIAnimation::Color(*letter, SkinColor("GridCellLeterHint"), SkinColor("GridCellLeterFound"),
                                 animationDuration),
             delay);
    }
}

// The balance is read on both sides of the payment so that the counter can run between them: 3
// cells at 2 coins each take a balance of 100 to 106. With no wallet both ends are 0.
void WordBoard::PayCoins(const std::vector<engine::Ref<engine::RectTransform>>& coins) {
    Vexmoor::Currency::ICurrencyManager* wallet = _currencyManager.Get();
    const std::int32_t before = wallet != nullptr ? wallet->GetCurrency(Vexmoor::CURRENCY::Coins) : 0;
    board_rewards::AddWordCoins(static_cast<std::int32_t>(coins.size()) * board_rewards::CoinsPerLetter());
    const std::int32_t after = wallet != nullptr ? wallet->GetCurrency(Vexmoor::CURRENCY::Coins) : 0;
    board_rewards::AnimateCoins(before, after, coins);
}

void WordBoard::ShakeWord(const WordData& word) { StartRoutine(Shake(GetWordGridCells(word), word.IsVerticalOnBoard)); }

// The cells come by value because the routine goes on after its caller's temporary list is gone; a
// reference would dangle after the first wait. Five passes of 0.05 seconds take 0.25 in all.
engine::Routine WordBoard::Shake(Cells cells, bool vertical) {
    float direction = 1;
    for (int pass = 0; pass < kShakePasses; ++pass) {
        const bool last = pass == kShakePasses - 1;
        for (std::size_t j = 0; j < cells.size(); ++j) {
            // Looked up again in each pass, as a cell may be destroyed during a wait.
            WordBoardCell* cell = cells[j].Get();
            engine::RectTransform* rect = cell != nullptr ? cell->RectT() : nullptr;
            if (rect == nullptr) continue;
            // Neighbours move opposite ways and swap on each pass: cell 0 goes to 10, -10, 10, -10
            // and cell 1 to -10, 10, -10, 10. The fifth pass brings both back to 0.
            const float side = j % 2 == 0 ? 1.0f : -1.0f;
            const float offset = last ? 0.0f : side * direction * kShakeAmount;
            // Across the word: a vertical word moves sideways, any other up and down.
            UIAnimation* move = vertical ? UIAnimation::PositionX(*rect, offset, kShakeStepSeconds)
                                         : UIAnimation::PositionY(*rect, offset, kShakeStepSeconds);
            move->Play();
        }
        direction = -direction;
        co_await engine::WaitSeconds{kShakeStepSeconds};
    }
}

void WordBoard::AnimateLastWord(const WordData& word) { StartRoutine(PulseLastWord(GetWordGridCells(word))); }

engine::Routine WordBoard::PulseLastWord(Cells cells) {
    for (const engine::Ref<WordBoardCell>& ref : cells) {
        if (WordBoardCell* cell = ref.Get(); cell != nullptr && cell->animator) cell->animator->Play("CellLastWord");
        // A missing cell still takes its 0.1 seconds, which keeps the rhythm.
        co_await engine::WaitSeconds{kLastWordStepSeconds};
    }
}

}  // namespace Glyphweave
