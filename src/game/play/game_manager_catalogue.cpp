/*
 * Answers catalogue and progress questions for the rest of the game. At creation the catalogue is
 * built from the scene's packs, a preloaded catalogue or the catalogue file, and later lookups go
 * to that one object. Locked and completed queries read the last completed level number from the
 * progress service at each call and let LevelCatalogue compare, so no lock state is kept here. The
 * catalogue has to be built before lookups can find a level.
 */
#include <algorithm>

#include "base/log.h"
#include "game/levels/level_catalogue_preloader.h"
#include "game/play/game_manager.h"
#include "game/progress/game_progress_service.h"

namespace Glyphweave {

namespace {

// A missing progress service counts as level number 0, so lock queries still get an answer without
// one.
std::int32_t LastCompleted(const engine::Ref<GameProgressService>& progress) {
    const GameProgressService* service = progress.Get();
    return service != nullptr ? service->LastCompletedLevelNumber() : 0;
}

}  // namespace

// Packs given by the scene win, and the catalogue file is only consulted when there are none. The
// call uses up packInfos, so a second call with no catalogueFile would replace the catalogue with
// an empty one.
void GameManager::CreateCategoryLevelDatas() {
    if (packInfos.empty() && !catalogueFile.empty()) {
        std::vector<std::string> errors;
        // A preloaded catalogue is adopted as it stands, after its errors are logged. The return
        // skips the level data creation below, which is only for catalogues made from packs here.
        if (auto built = LevelCataloguePreloader::Take(catalogueFile, errors)) {
            for (const auto& error : errors) base::Log::Error(error);
            catalogue = std::move(*built);
            return;
        }
        // If the packs can't be loaded, packInfos stays empty and the catalogue below is built
        // with no packs.
        if (auto packs = LevelCatalogue::LoadPacks(catalogueFile)) packInfos = std::move(*packs);
    }
    catalogue = LevelCatalogue(std::move(packInfos));
    // A moved-from vector has unspecified contents, so clearing it makes it reliably empty.
    packInfos.clear();
    catalogue.CreateCategoryLevelDatas(LevelFiles::FromAssets());
}

std::int32_t GameManager::GetGameLevelsCount() const { return catalogue.GetGameLevelsCount(); }

std::shared_ptr<LevelData> GameManager::GetLevelData(std::int32_t gameLevelNumber) {
    return catalogue.GetLevelData(gameLevelNumber);
}

std::shared_ptr<LevelData> GameManager::GetLevelData(std::int32_t packIndex, std::int32_t categoryIndex,
                                                     std::int32_t levelIndex) {
    return catalogue.GetLevelData(packIndex, categoryIndex, levelIndex);
}

// False covers both a number with no place in the catalogue and a level that was found but refused
// to start; the overload runs only when there is a place.
bool GameManager::StartLevel(std::int32_t gameLevelNumber) {
    const auto place = catalogue.LevelToStart(gameLevelNumber);
    return place && StartLevel(*place->pack, *place->category, place->level);
}

bool GameManager::GetNextLevel(const ActiveLevel& level, PackInfo*& pack, CategoryInfo*& category,
                               std::int32_t& levelIndex) {
    return catalogue.GetNextLevel(level, pack, category, levelIndex);
}

bool GameManager::IsLastLevel(const LevelData& level) const { return catalogue.IsLastLevel(level); }

// All three outputs are written on both outcomes. An unknown id sets them to null, so a caller
// can't go on with values from an earlier search.
bool GameManager::FindInfos(const std::string& levelId, PackInfo*& pack, CategoryInfo*& category,
                            std::shared_ptr<LevelData>& level) {
    const auto place = catalogue.FindInfos(levelId);
    pack = place ? place->pack : nullptr;
    category = place ? place->category : nullptr;
    level = place ? place->level : nullptr;
    return place.has_value();
}

std::int32_t GameManager::FindLastCompletedLevelNumber(const std::set<std::string>& levelIds) {
    return catalogue.FindLastCompletedLevelNumber(levelIds);
}

bool GameManager::IsLevelLocked(const LevelData& level) const {
    return LevelCatalogue::IsLevelLocked(level, LastCompleted(gameProgressService));
}

bool GameManager::IsLevelCompleted(const LevelData& level) const {
    return LevelCatalogue::IsLevelCompleted(level, LastCompleted(gameProgressService));
}

bool GameManager::IsCategoryLocked(const CategoryInfo& category) const {
    return LevelCatalogue::IsCategoryLocked(category, LastCompleted(gameProgressService));
}

bool GameManager::IsCategoryCompleted(const CategoryInfo& category) const {
    return LevelCatalogue::IsCategoryCompleted(category, LastCompleted(gameProgressService));
}

bool GameManager::IsPackLocked(const PackInfo& pack) const {
    return LevelCatalogue::IsPackLocked(pack, LastCompleted(gameProgressService));
}

bool GameManager::IsPackCompleted(const PackInfo& pack) const {
    return LevelCatalogue::IsPackCompleted(pack, LastCompleted(gameProgressService));
}

bool GameManager::IsLastLevelInGameCompleted() const {
    return catalogue.IsLastLevelInGameCompleted(LastCompleted(gameProgressService));
}

}  // namespace Glyphweave
