#include "game/hints/game_balance.h"

#include "engine/core/application.h"
#include "engine/records/describe.h"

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
