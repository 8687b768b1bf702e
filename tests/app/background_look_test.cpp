#include <gtest/gtest.h>

#include <string>

#include "economy/skins/skins_manager.h"
#include "economy/skins/theme_behaviour.h"
#include "engine/core/world.h"
#include "engine/ui/selectable.h"
#include "game/effects/object_spawner.h"
#include "game/effects/phase_image.h"
#include "tests/app/shipped_game.h"

namespace {

using Vexmoor::Skins::SkinsManager;

engine::Object* SceneObject(const char* path) {
    engine::Object* canvas = engine::World::Current().ActiveScene().FindRoot("GameCanvas");
    return canvas == nullptr ? nullptr : canvas->Find(path);
}

/// The shipped game screen of a new player in every skin, each with its background running for
/// most of a minute: the pictures are kept for people to look at. Each skin shows its own effect
/// behind the board and wheel, and never one left over from the skin before.
TEST(BackgroundLook, EverySkinShowsItsOwnEffectBehindTheGame) {
    test::NewPlayer player;
    auto& game = player.game;
    ASSERT_TRUE(game.host);
    for (int i = 0; i < 1800 && engine::World::Current().ActiveScene().name != "Game"; ++i) game.Step(1);
    game.Step(120);
    engine::Object* screens = SceneObject("Screens");
    ASSERT_NE(screens, nullptr);
    engine::Object* play = screens->FindDeep("Play");
    ASSERT_NE(play, nullptr);
    play->GetComponent<engine::Button>()->Press();
    game.Pass(2);

    engine::Object* effect = SceneObject("Background/Effect");
    ASSERT_NE(effect, nullptr);
    auto* view = effect->GetComponent<Vexmoor::Skins::ThemeTemplateBehaviour>();
    ASSERT_NE(view, nullptr);
    for (const char* skin : {"dawn", "meadow", "harbour", "ember", "dusk", "aurora"}) {
        SCOPED_TRACE(skin);
        SkinsManager::SetActiveSkin(SkinsManager::GetSkinByID(skin, 0), 0);
        game.Pass(30);
        ASSERT_NE(view->Instance(), nullptr);
        EXPECT_EQ(effect->ChildCount(), 1u) << "the last skin's effect is gone";
        std::vector<Vexmoor::Words::ObjectSpawner*> spawners;
        view->Instance()->GetComponentsInChildren(spawners);
        std::vector<Vexmoor::Words::PhaseImage*> glows;
        view->Instance()->GetComponentsInChildren(glows);
        EXPECT_FALSE(spawners.empty() && glows.empty());
        game.Shoot(std::string("background_") + skin + ".png");
    }
}

}  // namespace
