/*
 * Starts the game afresh at three window sizes, lays the level map and then the trophy road over
 * its canvas, and fails if an error was logged or a list draws too few rows. The map reads its
 * levels through callbacks on the current MapGame, which the test points at a catalogue of its
 * own. Progress and balance are set before either screen is instantiated. Screenshots are written
 * along the way, but no check compares them with anything.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/assets.h"
#include "economy/skins/skins_manager.h"
#include "engine/core/world.h"
#include "framework/constants/constants.h"
#include "framework/contracts/currency_manager.h"
#include "framework/services/service_locator.h"
#include "game/levels/level_catalogue.h"
#include "game/map/map_controller.h"
#include "game/map/map_game.h"
#include "game/progress/game_progress_service.h"
#include "game/road/trophy_road_controller.h"
#include "tests/app/shipped_game.h"

namespace {

struct Size {
    int width, height;
};

// Takes the first match in the order the scenes are listed, and gives null when no loaded scene
// has such a root, which the caller has to check.
engine::Object* GameCanvas() {
    for (const engine::Scene* scene : engine::World::Current().LoadedScenes()) {
        if (engine::Object* canvas = scene->FindRoot("GameCanvas")) return canvas;
    }
    return nullptr;
}

/// The shipped game, headless, with the level map and then the trophy road laid over its scene, at
/// three window shapes, and at the first shape in a second skin too. The pictures are kept for people
/// to look at.
TEST(ScreenLook, TheMapAndTheTrophyRoadDrawWithoutAnError) {
    for (const Size size : {Size{540, 960}, Size{450, 1000}, Size{768, 1024}}) {
        // Capturing begins before the game is built, so errors logged during start-up also count
        // in the comparison at the end.
        test::CapturedLog log;
        test::TempFiles data;
        test::ShippedGame game(data.PersistentDataPath(), size.width, size.height);
        ASSERT_TRUE(game.host);
        game.AcceptConsent();
        engine::Object* canvas = GameCanvas();
        ASSERT_NE(canvas, nullptr);
        // A catalogue that fails to load turns into an empty pack list here, and the test goes on
        // to the checks below.
        Glyphweave::LevelCatalogue catalogue(Glyphweave::LevelCatalogue::LoadPacks("levels/catalogue.json").value_or(
            std::vector<Glyphweave::PackInfo>{}));
        catalogue.CreateCategoryLevelDatas(Glyphweave::LevelFiles::FromAssets());
        Glyphweave::MapGame& levels = Glyphweave::MapGame::Current();
        levels.GetGameLevelsCount = [&] { return catalogue.GetGameLevelsCount(); };
        levels.GetLevelData = [&](std::int32_t number) { return catalogue.GetLevelData(number); };
        auto* progress = Vexmoor::ServiceLocator::Get<Glyphweave::GameProgressService>();
        auto* wallet = Vexmoor::ServiceLocator::Get<Vexmoor::Currency::ICurrencyManager>();
        ASSERT_TRUE(progress && wallet);
        // Both values are in place before the screens are created, so that they open on a
        // part-played game.
        progress->SetLastCompletedLevelNumber(18);
        wallet->SetCurrencyBalance(Vexmoor::CURRENCY::Sun, 35, Vexmoor::REASON::Cheat, "", Vexmoor::PLACE::Game);

        const std::string suffix = "_" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png";
        engine::Object* map = engine::Assets::Current().Instantiate("Game/MapScreen", canvas);
        ASSERT_NE(map, nullptr);
        game.Step(30);
        EXPECT_GT(map->GetComponentInChildren<Glyphweave::MapController>()->scrollList->ShownCount(), 4u);
        game.Shoot("map" + suffix);
        if (size.width == 540) {
            // Another skin: the screens wear its background and keep their own warm cards.
            using Vexmoor::Skins::SkinsManager;
            SkinsManager::SetActiveSkin(SkinsManager::GetSkinByID("dusk", 0), 0);
            game.Step(30);
            game.Shoot("map_dusk" + suffix);
        }
        // The map goes before the road is created, so the road's picture isn't taken with the map
        // on the same canvas.
        engine::Object::Destroy(map);

        engine::Object* road = engine::Assets::Current().Instantiate("Game/RoadScreen", canvas);
        ASSERT_NE(road, nullptr);
        game.Step(30);
        EXPECT_GT(road->GetComponentInChildren<Vexmoor::Words::TrophyRoadController>()->scrollList->ShownCount(), 2u);
        game.Shoot("road" + suffix);
        // Comparing the lines themselves with an empty list, and not just their number, makes a
        // failure print what was logged.
        EXPECT_EQ(log.Lines(base::LogLevel::Error), std::vector<std::string>{});
    }
}

}  // namespace
