#include "game/board/board_rewards.h"

#include "framework/contracts/currency_manager.h"
#include "framework/saves/save_interfaces.h"
#include "framework/services/service_locator.h"
#include "game/hints/game_balance.h"
#include "game/levels/level_data.h"
#include "game/progress/game_progress_service.h"

namespace Glyphweave::board_rewards {

std::int32_t CoinsPerLetter() {
    const GameBalance* balance = GameBalance::Instance();
    return balance != nullptr ? balance->CoinsBonusWordForLetter : 1;
}

void AddWordCoins(std::int32_t coins) {
    using Vexmoor::ServiceLocator;
    if (auto* wallet = ServiceLocator::Get<Vexmoor::Currency::ICurrencyManager>()) {
        wallet->AddCurrency(Vexmoor::CURRENCY::Coins, coins, Vexmoor::REASON::Word, "", Vexmoor::PLACE::Game);
    }
    if (auto* saves = ServiceLocator::Get<Vexmoor::Saves::ISaveService>(true)) saves->Save(false);
}

bool IsLevelCompleted(LevelData& level) {
    const auto* progress = Vexmoor::ServiceLocator::Get<GameProgressService>(true);
    return progress != nullptr && progress->LastCompletedLevelNumber() >= level.GameLevelNumber;
}

bool CoinCounterExists() { return false; }

void AnimateCoins(std::int32_t /*from*/, std::int32_t /*to*/,
                  const std::vector<engine::Ref<engine::RectTransform>>& /*sources*/) {}

}  // namespace Glyphweave::board_rewards
