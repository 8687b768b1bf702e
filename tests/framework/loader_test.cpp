/*
 * Drives a loader through a start scene built from JSON and follows it until the Game scene is
 * active. Start assembles the scene around the given children and records the chunk events, while
 * Slow stands for a service whose loading the test finishes by hand. Services before a LoaderWait
 * marker must finish, or its time limit run out, before the ones behind it begin.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "framework/loading/loader.h"
#include "framework/register_types.h"
#include "tests/support/test_app.h"

namespace Vexmoor::Testing {

/// Loads when told, or at once when `instant` is set in the scene.
class Slow : public Service {
public:
    bool instant = false;
    int loads = 0;
    void Load() override {
        // Counted before completion is reported, so a test can tell a service that was started
        // from one that was not. Without `instant` the service stays in loading until the test
        // calls ServiceLoadingComplete.
        ++loads;
        if (instant) ServiceLoadingComplete();
    }
    static void Describe(engine::TypeBuilder<Slow>& b) {
        b.Base<Service>();
        b.Field("instant", &Slow::instant);
    }
};

// Holds the app and the (done, total) pairs that the loader's chunk event has raised since Start
// subscribed.
struct LoaderTest : ::testing::Test {
    test::TestApp t;
    std::vector<std::pair<int, int>> chunks;

    LoaderTest() {
        // The types are registered before a scene is read, because the scene data names its
        // components by type. The index below puts Start at position 0, which is what LoadScene(0)
        // opens.
        RegisterFrameworkTypes(t.app->Types());
        t.app->Types().Register<Slow>();
        t.files.Put("assets/scenes/index.json", R"({"scenes": ["Start", "Game"]})");
        t.files.Put("assets/scenes/Game.json", R"({"objects": [{"name": "Board"}]})");
    }

    /// A start scene whose loader holds the given children.
    Loader* Start(const std::string& children) {
        t.files.Put("assets/scenes/Start.json", R"({"objects": [
            {"name": "Entry", "components": [{"type": "ProjectEntryPoint", "entryPointObject": "Content"}]},
            {"name": "Content", "active": false, "children": [
                {"name": "Loader", "components": [{"type": "Loader"}], "children": [)" + children + "]}]}]}");
        EXPECT_TRUE(engine::SceneManager::Current().LoadScene(0));
        auto* loader = ServiceLocator::Get<Loader>();
        // Subscribed after LoadScene has returned, so a chunk finished during the load itself
        // would not be recorded.
        if (loader) loader->ChunkLoadedEvent.Subscribe(loader, [this](int done, int total) { chunks.emplace_back(done, total); });
        return loader;
    }
    Slow* Find(const std::string& name) {
        // Looks in the persistent scene, where Content lives on, so it works before and after the
        // switch to Game. The lookups are chained without null checks: the name must be that of a
        // child given to Start.
        return engine::World::Current().PersistentScene().FindRoot("Content")->Find("Loader/" + name)->GetComponent<Slow>();
    }
};

TEST_F(LoaderTest, ChunksWaitAtTheirMarkerAndTheGameSceneFollows) {
    // S1 stays open, S2 finishes at once, and S3 lies behind the marker. A time limit of 0 does
    // not run out: thirty frames later S3 is still not loaded.
    Loader* loader = Start(R"(
        {"name": "S1", "active": false, "components": [{"type": "Slow"}]},
        {"name": "S2", "active": false, "components": [{"type": "Slow", "instant": true}]},
        {"name": "W", "active": false, "components": [{"type": "LoaderWait", "timeLimit": 0}]},
        {"name": "S3", "active": false, "components": [{"type": "Slow"}]})");
    ASSERT_NE(loader, nullptr);
    Slow* s1 = Find("S1");
    EXPECT_EQ(s1->loads, 1);
    EXPECT_TRUE(s1->LoadProcessByLoader());
    EXPECT_EQ(Find("S3")->loads, 0);  // waits behind the marker
    // Frames follow at once while there is loading to do, and at their pace while a service is
    // waited for (the player's consent, the network).
    EXPECT_TRUE(t.app->Loading());
    t.Step(30);
    EXPECT_FALSE(t.app->Loading());
    EXPECT_EQ(Find("S3")->loads, 0);
    EXPECT_TRUE(chunks.empty());
    s1->ServiceLoadingComplete();
    t.Step(2);
    EXPECT_TRUE(t.app->Loading());
    t.Step(2);
    EXPECT_EQ(Find("S3")->loads, 1);
    // S3 has begun but is not completed anywhere in this test, yet the second pair is raised and
    // Game follows. The services after the last marker are therefore started without being waited
    // for.
    EXPECT_EQ(chunks, (std::vector<std::pair<int, int>>{{1, 1}, {2, 1}}));
    t.Step(2);
    EXPECT_EQ(engine::World::Current().ActiveScene().name, "Game");
    EXPECT_FALSE(t.app->Loading());
    EXPECT_TRUE(t.log.Contains("Loader object S2 load completed"));
    EXPECT_TRUE(t.log.Contains("Loader loading completed in"));
    ASSERT_NE(ServiceLocator::Get<Loader>(), nullptr);  // the loader and its services live on
    EXPECT_EQ(Find("S1"), s1);
}

TEST_F(LoaderTest, AMarkersTimeLimitRunsOnRealTime) {
    Start(R"(
        {"name": "S1", "active": false, "components": [{"type": "Slow"}]},
        {"name": "W", "active": false, "components": [{"type": "LoaderWait", "timeLimit": 2}]},
        {"name": "S2", "active": false, "components": [{"type": "Slow"}]})");
    engine::Time::SetTimeScale(0);  // real time all the same
    // S1 is left unfinished, so the limit alone can let S2 begin. The steps add up to 1.8 and then
    // 2.2 seconds, one on either side of the limit of 2.
    t.StepSeconds(1.8);
    EXPECT_EQ(Find("S2")->loads, 0);
    t.StepSeconds(0.4);
    EXPECT_EQ(Find("S2")->loads, 1);
    EXPECT_TRUE(t.log.Contains("Loader wait limit, go to next chunk without wait loading completed!"));
    engine::Time::SetTimeScale(1);
}

TEST_F(LoaderTest, NoChildrenStillLeadsToTheGameAndASecondEntryStaysInactive) {
    Start("");
    t.Step(3);
    EXPECT_TRUE(chunks.empty());
    EXPECT_EQ(engine::World::Current().ActiveScene().name, "Game");
    // The entry scene again: its content stays inactive, no second loader starts.
    ASSERT_TRUE(engine::SceneManager::Current().LoadScene(0));
    t.Step();
    // Searches the active scene and not the persistent one, which still holds the first Content,
    // so this is the copy brought by the second load.
    auto* again = engine::World::Current().ActiveScene().FindRoot("Content");
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->ActiveSelf());
}

}  // namespace Vexmoor::Testing
