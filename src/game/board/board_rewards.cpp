/*
 * Pays and animates coins for the boards and answers whether a level is completed. Payment and
 * completion go through the game manager when one exists; otherwise they use the services
 * directly, so a board works alone. The coin flight needs a coin counter and does nothing without
 * one.
 */
#include "game/board/board_rewards.h"

#include "framework/contracts/currency_manager.h"
#include "framework/saves/save_interfaces.h"
#include "framework/services/service_locator.h"
#include "game/hints/game_balance.h"
#include "game/hud/coin_controller.h"
#include "game/levels/level_data.h"
#include "game/play/game_manager.h"
#include "game/progress/game_progress_service.h"

namespace Glyphweave::board_rewards {

std::int32_t CoinsPerLetter() {
    const GameBalance* balance = GameBalance::Instance();
    // With no balance to read, a letter pays 1 coin.
    return balance != nullptr ? balance->CoinsBonusWordForLetter : 1;
}

namespace {

// A board can stand without the rest of the game (a preview, a test): then the wallet and the
// progress service answer directly.
GameManager* Game() { return GameManager::Exists() ? GameManager::Instance() : nullptr; }

}  // namespace

void AddWordCoins(std::int32_t coins) {
    if (GameManager* game = Game()) {
        game->AddCoins(coins, Vexmoor::REASON::Word, "");
        // Returning here keeps the coins from being paid a second time through the wallet below.
        return;
    }
    using Vexmoor::ServiceLocator;
    if (auto* wallet = ServiceLocator::Get<Vexmoor::Currency::ICurrencyManager>()) {
        wallet->AddCurrency(Vexmoor::CURRENCY::Coins, coins, Vexmoor::REASON::Word, "", Vexmoor::PLACE::Game);
    }
    if (auto* saves = ServiceLocator::Get<Vexmoor::Saves::ISaveService>(true)) saves->Save(false);
}

bool IsLevelCompleted(LevelData& level) {
    if (const GameManager* game = Game()) return game->IsLevelCompleted(level);
    const auto* progress = Vexmoor::ServiceLocator::Get<GameProgressService>(true);
    // Levels count as completed in order: with 12 as the last one, level 12 is completed and 13
    // isn't. With no progress service none is.
    return progress != nullptr && progress->LastCompletedLevelNumber() >= level.GameLevelNumber;
}

bool CoinCounterExists() { return CoinController::Exists(); }

void AnimateCoins(std::int32_t from, std::int32_t to, const std::vector<engine::Ref<engine::RectTransform>>& sources) {
    CoinController* coins = CoinController::Exists() ? CoinController::Instance() : nullptr;
    if (coins == nullptr) return;
    std::vector<engine::RectTransform*> rects;
    rects.reserve(sources.size());
    // A rect destroyed meanwhile stays in the list as null, one entry for each source.
    for (const auto& source : sources) rects.push_back(source.Get());
    coins->AnimateCoins(from, to, rects);
}

}  // namespace Glyphweave::board_rewards
