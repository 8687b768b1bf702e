#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/contracts/currency_manager.h"
#include "framework/saves/save_interfaces.h"
#include "framework/services/service.h"
#include "game/progress/level_save_data.h"

namespace Glyphweave {

class LevelData;

/// The player's progress through the word game and the state of every level started and not yet
/// completed, kept as the save record "save_data_grid".
class GameProgressService : public Vexmoor::Service, public Vexmoor::Saves::ISaveable {
public:
    using LevelRecords = std::vector<std::pair<std::string, std::shared_ptr<LevelSaveData>>>;

    /// Reads the record, or on a first start gives the starting coins. The game's balance
    /// component must exist by then.
    void Load() override;

    std::string SaveId() const override { return "save_data_grid"; }
    Vexmoor::Utils::JsonDictionary Save() override;

    /// The saved state of a level by its id, as stored.
    std::shared_ptr<LevelSaveData> GetLevelSaveData(const std::string& levelId) const;
    /// The state to start the level with: its saved one when that fits the level file, else a
    /// fresh one stored in its place (a saved one that does not fit is dropped with a warning).
    /// None for a level whose file is missing or malformed: it can't be started.
    std::shared_ptr<LevelSaveData> GetOrCreateLevelSaveData(LevelData& level);
    /// Stores a level's state, replacing any under that id in its place.
    void SetLevelSaveData(const std::string& levelId, std::shared_ptr<LevelSaveData> record);
    /// Forgets a level's state, as its completion does.
    void RemoveLevelSaveData(const std::string& levelId);
    /// Started, uncompleted levels in the order they were first stored.
    const LevelRecords& LevelSaveDatas() const { return levelSaveDatas; }

    std::int32_t LastCompletedLevelNumber() const { return lastCompletedLevelNumber; }
    /// The wallet's Level balance follows every change.
    void SetLastCompletedLevelNumber(std::int32_t value);

    /// Sum of the game points of first completions.
    std::int32_t GamePoints = 0;
    /// Suns from combos since the last level completion.
    std::int32_t EarnedSun = 0;

    /// The first value of a saved record that no play writes, as "field: why"; none when sound.
    static std::optional<std::string> Damage(const base::Json& record);

    static void Describe(engine::TypeBuilder<GameProgressService>& b);

private:
    void Parse(const base::Json& record);

    engine::Ref<Vexmoor::Currency::ICurrencyManager> _currencyManager;
    engine::Ref<Vexmoor::Saves::ISaveService> _saveService;
    LevelRecords levelSaveDatas;
    std::int32_t lastCompletedLevelNumber = 0;
};

}  // namespace Glyphweave
