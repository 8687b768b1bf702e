#pragma once

#include <cstdint>

#include "engine/core/object.h"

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

    void OnCreated() override;

    static void Describe(engine::TypeBuilder<GameBalance>& b);
};

}  // namespace Glyphweave
