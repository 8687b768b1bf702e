#pragma once

#include <cstdint>

#include "engine/core/object.h"

namespace Vexmoor::Vip {
class VipManager;
}

namespace Glyphweave {

/// The word game's economy figures, authored on one component of the game: starting coins, coin
/// bonuses, hint prices and the size of a multi hint.
class GameBalance : public engine::Component {
public:
    static constexpr std::int32_t kDefaultCoinsToStart = 500;

    std::int32_t CoinsToStart = kDefaultCoinsToStart;
    std::int32_t CoinsBonusExtraWord = 1;      // per extra word, at a level's first completion
    std::int32_t CoinsBonusWordForLetter = 1;  // per coin cell of a found word
    std::int32_t CoinCostPerHint = 10;
    std::int32_t CoinCostPerTargetHint = 25;
    std::int32_t CoinCostPerMultiHint = 50;
    std::int32_t NumToShowForMultiHint = 5;  // letters, at most

    /// The component made last in the running application, or null before one is made or once
    /// it is gone.
    static GameBalance* Instance();

    /// Hint prices in coins: halved, rounded down, while the player is VIP.
    std::int32_t GetCoinCostPerHint() const { return Price(CoinCostPerHint); }
    std::int32_t GetCoinCostPerTargetHint() const { return Price(CoinCostPerTargetHint); }
    std::int32_t GetCoinCostPerMultiHint() const { return Price(CoinCostPerMultiHint); }

    void OnCreated() override;

    static void Describe(engine::TypeBuilder<GameBalance>& b);

private:
    std::int32_t Price(std::int32_t coins) const;

    engine::Ref<Vexmoor::Vip::VipManager> vipManager;
};

}  // namespace Glyphweave
