/*
 * Checks how SceneLoadingHandler moves the game from one scene to another behind an overlay. A
 * faded request first raises LoadBeginEvent, then makes the overlay opaque, and only then starts
 * the load; the arrival of the new scene raises LoadCompletedEvent and takes the overlay away.
 * SceneGame sets up two small scenes and counts both events. The tests step time in small parts to
 * look at the states in between, and also cover a failed load, a second request, and loads started
 * elsewhere.
 */
#include "framework/scenes/scene_loading_handler.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "framework/pool/object_pool.h"
#include "framework/register_types.h"
#include "tests/support/test_app.h"

namespace Vexmoor::Testing {
namespace {

struct SceneGame {
    explicit SceneGame(bool hideOnStart = true) {
        RegisterFrameworkTypes(t.app->Types());
        t.files.Put("assets/scenes/index.json", R"({"scenes": ["Start", "Game"]})");
        t.files.Put("assets/scenes/Start.json", R"({"objects": [{"name": "Title"}]})");
        t.files.Put("assets/scenes/Game.json", R"({"objects": [{"name": "Board"}]})");
        // This first scene is loaded before the handler exists, so it does not show up in the
        // completion count.
        EXPECT_TRUE(engine::SceneManager::Current().LoadScene("Start"));

        engine::Object* holder = engine::Object::Create("Scenes");
        // The holder carries the handler and the overlay. Without this the change to "Game" would
        // destroy both while the tests still point at them.
        engine::Object::KeepAcrossSceneLoads(holder);
        holder->SetActive(false);  // fields first, as scene data sets them
        overlay = engine::Object::Create("Overlay", holder, true)->AddComponent<engine::CanvasGroup>();
        overlay->SetAlpha(0);
        overlay->GetObject().SetActive(false);
        handler = holder->AddComponent<SceneLoadingHandler>();
        handler->loaderCanvasGroup = overlay;
        handler->hideOnStart = hideOnStart;
        holder->SetActive(true);
        // SceneLoadingComponent finds the handler through this binding, so it has to be in place
        // before a button asks for a scene.
        ServiceLocator::BindServicesFromComponent(*handler);
        handler->LoadBeginEvent.Subscribe(handler->GetLifetime(), [this] { ++begins; });
        handler->LoadCompletedEvent.Subscribe(handler->GetLifetime(), [this] { ++completions; });
    }
    std::string Active() { return engine::World::Current().ActiveScene().name; }

    test::TestApp t;
    SceneLoadingHandler* handler = nullptr;
    engine::CanvasGroup* overlay = nullptr;
    int begins = 0, completions = 0;
};

TEST(SceneLoading, AFadedLoadBeginsWhenTheOverlayIsOpaqueAndTheOverlayHidesOnArrival) {
    SceneGame game;
    game.handler->LoadScene("Game", true);
    // The begin event comes with the request itself, before the overlay has faded in.
    EXPECT_EQ(game.begins, 1);
    EXPECT_TRUE(game.overlay->GetObject().ActiveSelf());
    game.t.StepSeconds(0.2);
    // LoadingStarted speaks of the load and not of the whole transition, so it is still false
    // during the fade. At 0.2 seconds the overlay is not yet opaque; 0.1 seconds later the load
    // has begun and finished.
    EXPECT_FALSE(game.handler->LoadingStarted());
    EXPECT_LT(game.overlay->Alpha(), 1);
    game.t.StepSeconds(0.1);
    EXPECT_EQ(game.Active(), "Game");
    EXPECT_FALSE(game.overlay->GetObject().ActiveSelf());  // hidden at once
    EXPECT_EQ(game.completions, 1);
    EXPECT_FALSE(game.handler->LoadingStarted());
    EXPECT_TRUE(game.t.log.Contains("SceneLoadingHandler: OnSceneChanged Game"));
}

TEST(SceneLoading, AnUnknownSceneEndsTheTransitionSoTheOverlayLiftsAndTheNextLoadRuns) {
    SceneGame game;
    game.handler->LoadScene("Nowhere", true);
    game.t.StepSeconds(0.5);
    EXPECT_EQ(game.Active(), "Start");
    EXPECT_FALSE(game.handler->LoadingStarted());
    EXPECT_TRUE(game.t.log.Contains("SceneLoadingHandler: the scene Nowhere could not be loaded"));
    // The failure itself leaves the overlay up, and it needs this further time to fade out.
    game.t.StepSeconds(0.5);
    EXPECT_FALSE(game.overlay->GetObject().ActiveSelf());  // faded out again, the game not covered
    // A load that failed must not leave the handler busy, or this request would be ignored.
    game.handler->LoadScene("Game", false);
    game.t.Step(3);
    EXPECT_EQ(game.Active(), "Game");
}

TEST(SceneLoading, WithoutFadeTheLoadBeginsAtOnceAndASecondAskStartsNoSecondLoad) {
    SceneGame game;
    game.handler->LoadScene("Game", false);
    EXPECT_TRUE(game.handler->LoadingStarted());
    // Asked while the first load is running, this still raises the begin event, so begins reaches
    // 2. No load follows from it: "Game" becomes active and there is one completion.
    game.handler->LoadScene("Start", false);
    game.t.Step(3);
    EXPECT_EQ(game.Active(), "Game");
    EXPECT_EQ(game.begins, 2);
    EXPECT_EQ(game.completions, 1);
}

TEST(SceneLoading, AChangeOthersStartAlsoCompletesAndAVisibleOverlayFadesOutOnce) {
    SceneGame game(false);
    game.overlay->SetAlpha(1);
    // This goes straight to the scene manager, so the handler learns of the change only from the
    // arrival.
    engine::SceneManager::Current().LoadSceneAsync("Game");
    game.t.Step(2);
    EXPECT_EQ(game.Active(), "Game");
    EXPECT_EQ(game.completions, 1);
    EXPECT_TRUE(game.overlay->GetObject().ActiveSelf());  // stays over the new scene, then fades
    // The flag was false at the start and is switched on by the first arrival. Later arrivals
    // therefore hide the overlay at once, and the slow fade happens a single time.
    EXPECT_TRUE(game.handler->hideOnStart);
    // Half of the 0.3 seconds leaves the overlay partly visible, and the second half hides it.
    game.t.StepSeconds(0.15);
    EXPECT_GT(game.overlay->Alpha(), 0);
    game.t.StepSeconds(0.15);
    EXPECT_FALSE(game.overlay->GetObject().ActiveSelf());
}

TEST(SceneLoading, ThePoolTakesItsChosenCopiesBackWhenATransitionBegins) {
    SceneGame game;
    engine::Object* templ = engine::Object::Create("Coin", nullptr, false);
    engine::Object* holder = engine::Object::Create("Pool");
    // The pool must outlive the scene as well, since it takes part in the change.
    engine::Object::KeepAcrossSceneLoads(holder);
    holder->SetActive(false);
    auto* pool = holder->AddComponent<Vexmoor::ObjectPool::ObjectPool>();
    pool->ReturnInPoolOnSceneLoading = {templ};
    holder->SetActive(true);
    game.t.Step();
    Vexmoor::ObjectPool::ObjectPool::Spawn(templ);
    EXPECT_EQ(Vexmoor::ObjectPool::ObjectPool::CountSpawned(templ), 1);
    game.handler->LoadScene("Game", true);
    // No frame has passed since the request, so the copies go back as the transition begins and
    // not when the new scene arrives.
    EXPECT_EQ(Vexmoor::ObjectPool::ObjectPool::CountSpawned(templ), 0);
}

TEST(SceneLoading, TheButtonsComponentAsksTheService) {
    SceneGame game;
    auto* button = engine::Object::Create("Play")->AddComponent<SceneLoadingComponent>();
    // The component is given only a scene name and no reference to the handler.
    button->sceneLoading = "Game";
    button->LoadScene();
    game.t.Step(3);
    EXPECT_EQ(game.Active(), "Game");
}

}  // namespace
}  // namespace Vexmoor::Testing
