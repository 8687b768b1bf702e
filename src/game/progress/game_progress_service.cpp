#include "game/progress/game_progress_service.h"

#include <algorithm>

#include "base/log.h"
#include "base/math.h"
#include "engine/records/describe.h"
#include "game/hints/game_balance.h"
#include "game/levels/level_data.h"

namespace Glyphweave {
namespace {

using Vexmoor::CURRENCY;
using Vexmoor::PLACE;
using Vexmoor::REASON;

std::int32_t ReadInt(const base::Json& record, std::string_view key) {
    return base::SaturateToInt32(record.Member(key).AsInt(0));
}

}  // namespace

void GameProgressService::Describe(engine::TypeBuilder<GameProgressService>& b) {
    b.Base<Vexmoor::Service>();
    b.Attribute(Vexmoor::BindAsOwnClass());
    b.Inject("_currencyManager", &GameProgressService::_currencyManager);
    b.Inject("_saveService", &GameProgressService::_saveService);
}

void GameProgressService::Load() {
    base::Log::Info("GameProgressService: Load started");
    isLoaded = true;
    Vexmoor::ServiceLocator::ResolveServicesInComponent(*this);
    if (Vexmoor::Saves::ISaveService* saves = _saveService.Get()) saves->Register(*this);

    levelSaveDatas.clear();
    const auto record = _saveService ? _saveService->LoadSave(SaveId()) : std::nullopt;
    if (record && record->IsObject()) {
        Parse(*record);
    } else if (record) {
        // The wallet's own record holds the coins: a broken progress record must not reset them.
        base::Log::Warning("GameProgressService: the saved record is not an object; progress starts from the first level");
        SetLastCompletedLevelNumber(0);
    } else {
        const GameBalance* balance = GameBalance::Instance();
        if (balance == nullptr) base::Log::Error("GameProgressService: no GameBalance, the starting coins are the default");
        const std::int32_t coins = balance ? balance->CoinsToStart : GameBalance::kDefaultCoinsToStart;
        if (auto* wallet = _currencyManager.Get()) {
            wallet->SetCurrencyBalance(CURRENCY::Coins, coins, REASON::Newuser, "", PLACE::Loading);
        }
        SetLastCompletedLevelNumber(0);
    }
    base::Log::Info("GameProgressService: Load completed");
}

void GameProgressService::Parse(const base::Json& record) {
    GamePoints = ReadInt(record, "game_points");
    EarnedSun = ReadInt(record, "earned_sun");
    SetLastCompletedLevelNumber(ReadInt(record, "last_completed_level_number"));
    const base::Json* levels = record.Find("levels");
    if (levels == nullptr) return;
    for (const auto& entry : levels->Items()) {
        const base::Json* id = entry.Find("id");
        const base::Json* data = entry.Find("data");
        if (id == nullptr || data == nullptr || !data->IsObject()) {
            base::Log::Warning("GameProgressService: a saved level without id or data is dropped");
            continue;
        }
        SetLevelSaveData(id->AsString(), std::make_shared<LevelSaveData>(*data));
    }
}

Vexmoor::Utils::JsonDictionary GameProgressService::Save() {
    Vexmoor::Utils::JsonList levels;
    for (const auto& [id, record] : levelSaveDatas) {
        levels.emplace_back(Vexmoor::Utils::JsonDictionary{{"id", id}, {"data", record->Save()}});
    }
    return {{"version", 2},
            {"levels", std::move(levels)},
            {"game_points", GamePoints},
            {"earned_sun", EarnedSun},
            {"last_completed_level_number", lastCompletedLevelNumber}};
}

std::shared_ptr<LevelSaveData> GameProgressService::GetLevelSaveData(const std::string& levelId) const {
    for (const auto& [id, record] : levelSaveDatas) {
        if (id == levelId) return record;
    }
    return nullptr;
}

std::shared_ptr<LevelSaveData> GameProgressService::GetOrCreateLevelSaveData(LevelData& level) {
    if (!level.IsPlayable()) return nullptr;
    if (auto saved = GetLevelSaveData(level.Id())) {
        const auto misfit = saved->Misfit(level);
        if (!misfit) return saved;
        base::Log::Warning("GameProgressService: the saved state of level {} ({}) has {}; the level starts afresh",
                           level.Id(), level.FileName(), *misfit);
    }
    auto fresh = std::make_shared<LevelSaveData>(level);
    SetLevelSaveData(level.Id(), fresh);
    return fresh;
}

void GameProgressService::SetLevelSaveData(const std::string& levelId, std::shared_ptr<LevelSaveData> record) {
    for (auto& [id, existing] : levelSaveDatas) {
        if (id == levelId) {
            existing = std::move(record);
            return;
        }
    }
    levelSaveDatas.emplace_back(levelId, std::move(record));
}

void GameProgressService::RemoveLevelSaveData(const std::string& levelId) {
    std::erase_if(levelSaveDatas, [&](const auto& entry) { return entry.first == levelId; });
}

void GameProgressService::SetLastCompletedLevelNumber(std::int32_t value) {
    if (value == lastCompletedLevelNumber) return;
    lastCompletedLevelNumber = value;
    if (auto* wallet = _currencyManager.Get()) {
        wallet->SetCurrencyBalance(CURRENCY::Level, value, REASON::Project, "", PLACE::Progress);
    }
}

}  // namespace Glyphweave
