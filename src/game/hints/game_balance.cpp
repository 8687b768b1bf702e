/*
 * Keeps the newest GameBalance component reachable through the running application's state, and
 * works out hint prices with the VIP manager looked up at creation.
 */
#include "game/hints/game_balance.h"

#include "economy/vip/vip_manager.h"
#include "engine/core/application.h"
#include "engine/records/describe.h"
#include "framework/services/service_locator.h"

namespace Glyphweave {
namespace {

struct GameBalanceInstance {
    engine::Ref<GameBalance> instance;
};

}  // namespace

GameBalance* GameBalance::Instance() {
    return engine::Application::Current().State<GameBalanceInstance>().instance.Get();
}

void GameBalance::OnCreated() {
    engine::Application::Current().State<GameBalanceInstance>().instance = this;
    vipManager = Vexmoor::ServiceLocator::Get<Vexmoor::Vip::VipManager>(true);
}

// VIP status is asked on every call, so a price can differ between two reads. Without a manager
// the full price holds. Integer division drops the half coin: 25 becomes 12, and 1 would become 0.
std::int32_t GameBalance::Price(std::int32_t coins) const {
    Vexmoor::Vip::VipManager* vip = vipManager.Get();
    return vip != nullptr && vip->IsUserVip() ? coins / 2 : coins;
}

void GameBalance::Describe(engine::TypeBuilder<GameBalance>& b) {
    b.Field("CoinsToStart", &GameBalance::CoinsToStart);
    b.Field("CoinsBonusExtraWord", &GameBalance::CoinsBonusExtraWord);
    b.Field("CoinsBonusWordForLetter", &GameBalance::CoinsBonusWordForLetter);
    b.Field("CoinCostPerHint", &GameBalance::CoinCostPerHint);
    b.Field("CoinCostPerTargetHint", &GameBalance::CoinCostPerTargetHint);
    b.Field("CoinCostPerMultiHint", &GameBalance::CoinCostPerMultiHint);
    b.Field("NumToShowForMultiHint", &GameBalance::NumToShowForMultiHint);
}

}  // namespace Glyphweave
