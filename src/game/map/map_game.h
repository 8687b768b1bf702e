#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace Glyphweave {

class LevelData;
struct CategoryInfo;

/// The game's answers that the level map and the category list need: how many levels the game
/// has, a level's record, starting a level and the state of a category. The game manager fills
/// them in when it is created; each is empty before, and an empty one answers "none", as each does
/// once that manager is gone.
struct MapGame {
    std::function<std::int32_t()> GetGameLevelsCount;
    std::function<std::shared_ptr<LevelData>(std::int32_t gameLevelNumber)> GetLevelData;
    /// Whether the level started.
    std::function<bool(std::int32_t gameLevelNumber)> StartLevel;
    std::function<bool(const CategoryInfo&)> IsCategoryLocked;
    std::function<bool(const CategoryInfo&)> IsCategoryCompleted;

    /// The running application's answers.
    static MapGame& Current();

    std::int32_t LevelsCount() const { return GetGameLevelsCount ? GetGameLevelsCount() : 0; }
    std::shared_ptr<LevelData> Level(std::int32_t number) const { return GetLevelData ? GetLevelData(number) : nullptr; }
    bool CategoryLocked(const CategoryInfo& category) const { return IsCategoryLocked && IsCategoryLocked(category); }
    bool CategoryCompleted(const CategoryInfo& category) const {
        return IsCategoryCompleted && IsCategoryCompleted(category);
    }
};

/// The number of the last level the player completed; 0 without a progress service.
std::int32_t LastCompletedLevelNumber();

}  // namespace Glyphweave
