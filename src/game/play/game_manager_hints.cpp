/*
 * Sells the three hints and reveals the letters they buy. Each hint goes through the same stages:
 * check that the player can afford it, find something still hidden, take payment, then reveal
 * through ShowLetterForHint. That method updates the saved hint flags, the found words and the
 * board, and may complete the level. The targeted hint is split in two, as toggling only enters a
 * selecting mode and the tap on a cell pays. Grid levels treat a cell as hidden by the character
 * grid, list levels by the hint flags of each word.
 */
#include <algorithm>

#include "base/text.h"
#include "engine/core/random.h"
#include "framework/services/service_locator.h"
#include "game/board/word_board.h"
#include "game/hints/game_balance.h"
#include "game/hud/ui_controller.h"
#include "game/play/game_manager.h"
#include "game/progress/level_save_data.h"
#include "ui/popups/popups_manager.h"

namespace Glyphweave {

using Vexmoor::CURRENCY;
using Vexmoor::PLACE;
using Vexmoor::REASON;

namespace {

/// What a hint costs, how the wallet books it, and how it sounds.
struct HintTerms {
    // The currency that pays for one use of this hint in place of coins.
    CURRENCY booster;
    std::int32_t price;
    // Item id booked when coins pay; boosterItemId is the one booked when a booster pays.
    const char* coinItemId;
    const char* boosterItemId;
    const char* sound;
};

// Built afresh at each call, so price changes in the balance take effect at once. The strings are
// literals, so the returned pointers stay valid.
HintTerms TermsOf(HintKind kind) {
    const GameBalance* balance = GameBalance::Instance();
    // Without the authored balance the defaults of its record apply.
    auto price = [balance](std::int32_t (GameBalance::*get)() const, std::int32_t fallback) {
        return balance != nullptr ? (balance->*get)() : fallback;
    };
    switch (kind) {
        case HintKind::Random:
            return {CURRENCY::Hint, price(&GameBalance::GetCoinCostPerHint, 10), "Hint", "Hint", "hint_random_used"};
        case HintKind::Multi:
            return {CURRENCY::HintMulty, price(&GameBalance::GetCoinCostPerMultiHint, 50), "HintMulty", "",
                    "hint_multi_used"};
        // Target leaves the switch and uses the return below, which also gives the function a
        // result on every path.
        case HintKind::Target: break;
    }
    return {CURRENCY::HintTarget, price(&GameBalance::GetCoinCostPerTargetHint, 25), "targethint", "",
            "hint_target_used"};
}

}  // namespace

// Takes nothing, but opens the not-enough-coins popup on failure, so call it only in answer to a
// player's action. One booster is enough whatever the coins: at a price of 10, a player with 4
// coins and 1 booster passes. A missing wallet counts as unable to pay.
bool GameManager::CanAfford(HintKind kind) {
    const HintTerms terms = TermsOf(kind);
    auto* wallet = currencyManager.Get();
    if (wallet != nullptr && (wallet->GetCurrency(CURRENCY::Coins) >= terms.price ||
                              wallet->GetCurrency(terms.booster) > 0)) {
        return true;
    }
    ShowNotEnoughCoins();
    return false;
}

void GameManager::ShowNotEnoughCoins() {
    if (auto* popups = Vexmoor::ServiceLocator::Get<Vexmoor::UI::IPopupsManager>()) {
        popups->ShowPopupAsync(Vexmoor::POPUP::NotEnoughCoins, Vexmoor::UI::PopupShow::STACK);
    }
}

// Takes either one booster or the full coin price, never a mix. CanAfford having passed is no
// guarantee here, so callers must reveal only when this returns true.
bool GameManager::PayFor(HintKind kind) {
    const HintTerms terms = TermsOf(kind);
    auto* wallet = currencyManager.Get();
    if (wallet == nullptr) return false;
    // A booster is always used before coins.
    if (wallet->GetCurrency(terms.booster) > 0) {
        return wallet->RemoveCurrency(terms.booster, 1, REASON::Booster, terms.boosterItemId, PLACE::Game);
    }
    const bool paid = wallet->RemoveCurrency(CURRENCY::Coins, terms.price, REASON::Booster, terms.coinItemId, PLACE::Game);
    if (auto* saves = saveService.Get()) saves->Save(false);
    return paid;
}

// Gives the flags for one word, true where a letter has been revealed by a hint. Callers must make
// sure a level is active, as that isn't checked here, and must handle null.
std::vector<bool>* GameManager::HintFlags(const WordData& word) {
    return currentActiveLevel->levelSaveData->HintIndices(word.Word);
}

// Finds the first letter of the word a hint could still reveal, or -1 when the word is found, has
// no flags or has nothing hidden.
std::int32_t GameManager::GetHintIndex(const WordData& word) {
    if (IsFound(word.Word)) return -1;
    const std::vector<bool>* flags = HintFlags(word);
    if (flags == nullptr) return -1;
    auto first = std::find(flags->begin(), flags->end(), false);
    if (first == flags->end()) return -1;
    auto index = static_cast<std::int32_t>(first - flags->begin());
    // In a grid a letter can already be visible through a crossing word while its own flag is
    // still false. With flags true, false, false the search starts at 1; if that cell is already
    // open, it moves on to 2.
    if (currentActiveLevel->levelData->LevelType() == LevelData::Type::Grid) {
        while (index < word.Length() && CellAt(word.RowOf(index), word.ColOf(index)) != LevelSaveData::kHiddenCell) ++index;
    }
    return index < word.Length() ? index : -1;
}

// Despite its kind being Random, the choice is fixed: the word whose first hidden letter has the
// lowest index wins, and ties go to the earlier word. With first hidden letters at 2, 0 and 0, the
// second word is chosen.
void GameManager::ShowHint() {
    if (!currentActiveLevel || !CanAfford(HintKind::Random)) return;
    const WordData* chosen = nullptr;
    std::int32_t chosenIndex = -1;
    // The loop variable has to stay a reference, because its address is kept after the loop.
    for (const WordData& word : currentActiveLevel->levelData->Words()) {
        const std::int32_t index = GetHintIndex(word);
        if (index == -1 || (chosen != nullptr && index >= chosenIndex)) continue;
        chosen = &word;
        chosenIndex = index;
    }
    // Nothing left to reveal (the last word is in and the popup is on its way): nothing to pay.
    if (chosen == nullptr || !PayFor(HintKind::Random)) return;
    ShowLetterForHint(*chosen, chosenIndex);
    if (auto* sounds = soundService.Get()) sounds->Play(TermsOf(HintKind::Random).sound);
}

// The shared end of every hint, called after payment. It changes the saved state first, then the
// board, and checks for completion last, so that the check sees any word this letter finished.
void GameManager::ShowLetterForHint(const WordData& word, std::int32_t letterIndex) {
    // The multi hint calls this in a loop, so calls that come after the level is completed must do
    // nothing.
    if (levelCompleted) return;
    if (std::vector<bool>* flags = HintFlags(word); flags != nullptr && letterIndex < std::ssize(*flags)) {
        (*flags)[static_cast<std::size_t>(letterIndex)] = true;
    }
    WordBoard* board = Board();
    if (currentActiveLevel->levelData->LevelType() == LevelData::Type::List) {
        const std::vector<bool>* flags = HintFlags(word);
        // In a list level the last hidden letter finishes the word, so it is recorded as found
        // just as if the hint had spelled it.
        if (flags != nullptr && std::all_of(flags->begin(), flags->end(), [](bool shown) { return shown; })) {
            currentActiveLevel->levelSaveData->foundWords.push_back(word.Word);
            ShowWordOnBoard(word);
        }
    } else {
        PlaceLetterOnCharacterGrid(word, letterIndex);
        // The letter may finish its own word and, because cells are shared, others too; the next
        // line shows whatever CheckForFoundWords returns for this word.
        if (!IsFound(word.Word) && CheckIsFoundWord(word)) ShowWordOnBoard(word);
        ShowWordsOnBoard(CheckForFoundWords(word));
    }
    if (board != nullptr) board->ShowLetterForHint(word, letterIndex);
    if (IsBoardComplete()) CompleteLevel();
}

void GameManager::ShowMultiHint() {
    if (!currentActiveLevel || !CanAfford(HintKind::Multi)) return;
    const bool grid = currentActiveLevel->levelData->LevelType() == LevelData::Type::Grid;
    // Looks for something to reveal before payment, so a full board costs the player nothing. A
    // grid needs at least one hidden cell, a list at least one unfinished word.
    const bool anythingHidden = grid ? std::any_of(currentActiveLevel->levelSaveData->characterGrid.begin(),
                                                   currentActiveLevel->levelSaveData->characterGrid.end(),
                                                   [](const auto& row) {
                                                       return std::find(row.begin(), row.end(), LevelSaveData::kHiddenCell) != row.end();
                                                   })
                                     : !IsBoardComplete();
    if (!anythingHidden || levelCompleted || !PayFor(HintKind::Multi)) return;
    GameBalance* balance = GameBalance::Instance();
    const std::int32_t count = balance != nullptr ? balance->NumToShowForMultiHint : 5;
    if (grid) {
        ShowMultiHintForGrid(count);
    } else {
        ShowMultiHintForList(count);
    }
    if (auto* sounds = soundService.Get()) sounds->Play(TermsOf(HintKind::Multi).sound);
}

// Draws cells at random without repeats. With 3 hidden cells and a count of 5, the loop ends after
// 3.
void GameManager::ShowMultiHintForGrid(std::int32_t count) {
    struct Cell {
        std::int32_t row, col;
    };
    // A list of positions taken before any reveal, because ShowLetterForHint changes the grid
    // while the loop below runs.
    std::vector<Cell> hidden;
    const auto& grid = currentActiveLevel->levelSaveData->characterGrid;
    for (std::size_t r = 0; r < grid.size(); ++r) {
        for (std::size_t c = 0; c < grid[r].size(); ++c) {
            if (grid[r][c] == LevelSaveData::kHiddenCell) hidden.push_back({static_cast<std::int32_t>(r), static_cast<std::int32_t>(c)});
        }
    }
    LevelData& level = *currentActiveLevel->levelData;
    for (std::int32_t revealed = 0; revealed < count && !hidden.empty(); ++revealed) {
        const auto pick = static_cast<std::size_t>(engine::Random::Range(0, static_cast<std::int32_t>(hidden.size())));
        const Cell cell = hidden[pick];
        hidden.erase(hidden.begin() + static_cast<std::ptrdiff_t>(pick));
        std::int32_t letterIndex = 0;
        const WordData* word = level.GetLevelWordData(cell.row, cell.col, letterIndex);
        if (word != nullptr) ShowLetterForHint(*word, letterIndex);
    }
}

// Picks a word first and then a letter in it, so words are equally likely rather than letters.
// With one word missing 1 letter and another missing 4, the single letter is drawn first half the
// time, and each of the four one time in eight.
void GameManager::ShowMultiHintForList(std::int32_t count) {
    struct Candidate {
        const WordData* word;
        std::vector<std::int32_t> positions;
    };
    std::vector<Candidate> candidates;
    for (const WordData& word : currentActiveLevel->levelData->Words()) {
        if (IsFound(word.Word)) continue;
        const std::vector<bool>* flags = HintFlags(word);
        if (flags == nullptr) continue;
        Candidate candidate{&word, {}};
        for (std::size_t i = 0; i < flags->size(); ++i) {
            if (!(*flags)[i]) candidate.positions.push_back(static_cast<std::int32_t>(i));
        }
        // Words without hidden letters are left out, as the random pick below needs a non-empty
        // list of positions.
        if (!candidate.positions.empty()) candidates.push_back(std::move(candidate));
    }
    for (std::int32_t revealed = 0; revealed < count && !candidates.empty(); ++revealed) {
        const auto w = static_cast<std::size_t>(engine::Random::Range(0, static_cast<std::int32_t>(candidates.size())));
        Candidate& candidate = candidates[w];
        const auto p = static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<std::int32_t>(candidate.positions.size())));
        // The position and word are copied out before the erasing, since removing the candidate
        // would leave the reference to it dangling.
        const std::int32_t position = candidate.positions[p];
        const WordData* word = candidate.word;
        candidate.positions.erase(candidate.positions.begin() + static_cast<std::ptrdiff_t>(p));
        if (candidate.positions.empty()) candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(w));
        ShowLetterForHint(*word, position);
    }
}

// Entering the mode only checks the price; PayFor runs at the tap, so leaving the mode without
// choosing a letter is free.
void GameManager::TogglePlayerSelectingHint() {
    if (!currentActiveLevel) return;
    if (playerSelectingHint) {
        EndPlayerSelectingHint();
        return;
    }
    if (!CanAfford(HintKind::Target)) return;
    playerSelectingHint = true;
    if (UIController* ui = UIController::Instance()) ui->UpdatePlayerSelectingHint();
}

// Does nothing when the mode is already off, so it can be called at any time without a needless UI
// update.
void GameManager::EndPlayerSelectingHint() {
    if (!playerSelectingHint) return;
    playerSelectingHint = false;
    if (UIController* ui = UIController::Instance()) ui->UpdatePlayerSelectingHint();
}

// Taps that can't be used, such as one on an open letter, return before payment and leave the mode
// on, so the player can try again.
void GameManager::OnWordGridCellClicked(std::int32_t row, std::int32_t col) {
    if (!currentActiveLevel || !playerSelectingHint || levelCompleted) return;
    LevelData& level = *currentActiveLevel->levelData;
    if (level.LevelType() == LevelData::Type::List) {
        const auto& words = level.Words();
        // In a list level the row is the index of the word and the column the index of the letter,
        // so both are checked against their ranges before use.
        if (row < 0 || row >= std::ssize(words)) return;
        const WordData& word = words[static_cast<std::size_t>(row)];
        const std::vector<bool>* flags = HintFlags(word);
        if (IsFound(word.Word) || flags == nullptr || col < 0 || col >= std::ssize(*flags) ||
            (*flags)[static_cast<std::size_t>(col)]) {
            return;
        }
        ShowLetterForTargetHint(word, col);
        return;
    }
    if (CellAt(row, col) != LevelSaveData::kHiddenCell) return;
    std::int32_t letterIndex = 0;
    const WordData* word = level.GetLevelWordData(row, col, letterIndex);
    if (word != nullptr) ShowLetterForTargetHint(*word, letterIndex);
}

void GameManager::ShowLetterForTargetHint(const WordData& word, std::int32_t letterIndex) {
    // Coins spent since the mode began can leave too few for the tap: the mode ends and the
    // player hears why, as when the hint is chosen; nothing is revealed.
    const bool paid = PayFor(HintKind::Target);
    // The mode ends whether or not payment went through, so one purchase reveals at most one
    // letter.
    EndPlayerSelectingHint();
    if (!paid) {
        ShowNotEnoughCoins();
        return;
    }
    ShowLetterForHint(word, letterIndex);
    if (auto* sounds = soundService.Get()) sounds->Play(TermsOf(HintKind::Target).sound);
}

}  // namespace Glyphweave
