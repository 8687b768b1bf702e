/*
 * Reaches the application's shared MapGame record and asks the progress service for the last
 * completed level, so map code needs no game manager.
 */
#include "game/map/map_game.h"

#include "engine/core/application.h"
#include "framework/services/service_locator.h"
#include "game/progress/game_progress_service.h"

namespace Glyphweave {

MapGame& MapGame::Current() { return engine::Application::Current().State<MapGame>(); }

std::int32_t LastCompletedLevelNumber() {
    const GameProgressService* progress = Vexmoor::ServiceLocator::Get<GameProgressService>();
    return progress ? progress->LastCompletedLevelNumber() : 0;
}

}  // namespace Glyphweave
