#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object.h"

namespace Glyphweave {

class LevelData;

/// What the boards ask of the rest of the game when a coin cell shows its letter: the coins a
/// cell pays, the wallet that takes them, whether the level was completed before, and the
/// counter that lets coins fly from the cells.
namespace board_rewards {

std::int32_t CoinsPerLetter();
/// Pays coins for a found word's cells, as the game's own word reward.
void AddWordCoins(std::int32_t coins);
bool IsLevelCompleted(LevelData& level);
bool CoinCounterExists();
void AnimateCoins(std::int32_t from, std::int32_t to, const std::vector<engine::Ref<engine::RectTransform>>& sources);

}  // namespace board_rewards
}  // namespace Glyphweave
