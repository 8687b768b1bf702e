/*
 * Checks the pool that keeps copies of a template object for reuse. Each template has its own
 * parked copies and its own handed-out ones: Spawn moves a copy from the first group to the second
 * or makes a new one, and Recycle moves it back. The calls are static and work on one shared
 * instance, which comes into being by itself when the scene holds none. The tests follow the
 * counts of both groups through these moves, then cover placement, destroyed objects, start-up
 * pools and the extension functions.
 */
#include "framework/pool/object_pool.h"
#include "framework/pool/object_pool_extensions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/transform.h"
#include "framework/register_types.h"
#include "tests/support/test_app.h"

namespace Vexmoor::Testing {
namespace {

using Vexmoor::ObjectPool::ObjectPool;

/// Counts how often it was made ready for reuse.
class Reusable : public engine::Component, public Vexmoor::ObjectPool::IObjectPoolReusable {
public:
    // Lets a test see that handing a copy back reached the components on it.
    int cleared = 0;
    void ClearForReuse() override { ++cleared; }
    static void Describe(engine::TypeBuilder<Reusable>& b) { b.Field("cleared", &Reusable::cleared); }
};

struct PoolGame {
    PoolGame() {
        RegisterFrameworkTypes(t.app->Types());
        t.app->Types().Register<Reusable>();
        templ = engine::Object::Create("Coin", nullptr, false);
        templ->AddComponent<Reusable>();
    }
    test::TestApp t;
    engine::Object* templ = nullptr;
};

TEST(ObjectPool, TheFirstSpawnParksOneCopyAndRecyclingReusesCopiesInOrder) {
    PoolGame game;
    // The template has no pool yet, so this call sets one up with a single parked copy and hands
    // out a further one. That gives 1 parked and 1 spawned, and 2 parked after the recycle.
    engine::Object* first = ObjectPool::Spawn(game.templ);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ObjectPool::CountPooled(game.templ), 1);
    EXPECT_EQ(ObjectPool::CountSpawned(game.templ), 1);
    EXPECT_TRUE(ObjectPool::IsSpawned(first));
    EXPECT_EQ(ObjectPool::instance().GetObject().Name(), "ObjectPool");
    ObjectPool::Recycle(first);
    EXPECT_EQ(ObjectPool::CountPooled(game.templ), 2);
    EXPECT_FALSE(first->ActiveSelf());
    // A parked copy is inactive and hangs under the pool's own object, not where it was last used.
    EXPECT_EQ(first->Parent(), &ObjectPool::instance().GetObject());
    EXPECT_EQ(first->GetComponent<Reusable>()->cleared, 1);

    engine::Object* other = engine::Object::Create("Gem", nullptr, false);
    ObjectPool::CreatePool(other, 2);
    // Filling a pool leaves the template's own active state as it was, although the parked copies
    // are inactive. The inactive "Star" template below checks the same from the other side.
    EXPECT_TRUE(other->ActiveSelf());
    const auto advance = ObjectPool::GetPooled(other);
    ASSERT_EQ(advance.size(), 2u);
    EXPECT_FALSE(advance[0]->ActiveSelf());
    // Parked copies go out in the order they were made. With both gone, the third Spawn has to
    // make a new object.
    EXPECT_EQ(ObjectPool::Spawn(other), advance[0]);
    EXPECT_EQ(ObjectPool::Spawn(other), advance[1]);
    engine::Object* made = ObjectPool::Spawn(other);
    EXPECT_NE(made, advance[0]);
    EXPECT_NE(made, advance[1]);
    EXPECT_TRUE(advance[0]->ActiveSelf());
    EXPECT_EQ(ObjectPool::CountSpawned(other), 3);
    // Only the two parked coins are left, since all three gems are handed out.
    EXPECT_EQ(ObjectPool::CountAllPooled(), 2);

    std::vector<engine::Object*> list{game.templ};
    // Without the third argument the entries already in the list are dropped, which leaves the 3
    // gems. With it they are kept, giving 1 + 3 = 4. The 4 also shows that the first call did not
    // change the caller's list, which still holds its one entry.
    EXPECT_EQ(ObjectPool::GetSpawned(other, list).size(), 3u);
    EXPECT_EQ(ObjectPool::GetSpawned(other, list, true).size(), 4u);
    ObjectPool::RecycleAll(other);
    EXPECT_EQ(ObjectPool::CountSpawned(other), 0);
    EXPECT_EQ(ObjectPool::CountPooled(other), 3);
    ObjectPool::DestroyAll(other);
    EXPECT_EQ(ObjectPool::CountPooled(other), 0);

    engine::Object* untouched = engine::Object::Create("Star", nullptr, false);
    untouched->SetActive(false);
    ObjectPool::CreatePool(untouched, 0);
    EXPECT_FALSE(untouched->ActiveSelf());
    EXPECT_EQ(ObjectPool::CountPooled(untouched), 0);
}

TEST(ObjectPool, ACopyEndsAtTheWorldPlaceItWasGivenUnderAMovedAndTurnedParent) {
    PoolGame game;
    engine::Object* parent = engine::Object::Create("Parent", nullptr, false);
    parent->GetTransform().SetLocalPosition({100, 50, 0});
    parent->GetTransform().SetLocalEulerAngles({0, 0, 30});
    for (int round = 0; round < 2; ++round) {  // newly made, then reused
        // The position and angle are meant in world space. Under a parent moved to (100, 50) and
        // turned by 30 degrees, using them as local values would put the copy far from (7, -3) and
        // turn it to 75 degrees.
        engine::Object* copy = ObjectPool::Spawn(game.templ, parent, {7, -3}, 45);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->Parent(), parent);
        const auto position = copy->GetTransform().Position();
        EXPECT_NEAR(position.x, 7, 1e-3) << round;
        EXPECT_NEAR(position.y, -3, 1e-3) << round;
        const auto& m = copy->GetTransform().WorldMatrix();
        // The world angle is read back from the matrix's x axis and turned from radians into
        // degrees.
        EXPECT_NEAR(std::atan2(m.b, m.a) * 180 / 3.14159265, 45, 1e-2) << round;
        EXPECT_TRUE(copy->ActiveInHierarchy());
        ObjectPool::Recycle(copy);
        // Two copies are parked here: the spare one from the first Spawn and, behind it, the one
        // just recycled. Taking the spare out leaves the recycled copy for the second round, which
        // then tests placing a reused object.
        if (round == 0) {  // the parked copy of the first spawn goes first
            ObjectPool::Spawn(game.templ);
        }
    }
}

TEST(ObjectPool, APoolBelongsToItsTemplateAloneAndNotToWhateverTakesItsPlaceLater) {
    PoolGame game;
    engine::Object* gone = engine::Object::Create("Gone", nullptr, false);
    // Kept as a bare address to compare with, and never followed after the object is gone.
    const void* place = gone;
    ObjectPool::CreatePool(gone, 1);
    engine::Object::Destroy(gone);
    // Destroy does not remove the object at once, so a frame has to pass before its memory can be
    // used again.
    game.t.Step();
    // A new object is often made where a destroyed one was; it is a template with no pool yet.
    std::vector<engine::Object*> made;
    engine::Object* successor = nullptr;
    // The objects made so far stay alive, so each try lands on a new address. If none of the 64
    // hits the old one, the first stands in and the checks below still hold for a plain new
    // template.
    for (int i = 0; i < 64 && successor == nullptr; ++i) {
        made.push_back(engine::Object::Create("Next", nullptr, false));
        if (made.back() == place) successor = made.back();
    }
    if (successor == nullptr) successor = made.front();
    EXPECT_EQ(ObjectPool::CountPooled(successor), 0);
    engine::Object* copy = ObjectPool::Spawn(successor);
    ASSERT_NE(copy, nullptr);
    // A name from "Next" proves the copy was made from the new template and not taken from the
    // pool of "Gone".
    EXPECT_TRUE(copy->Name().starts_with("Next")) << copy->Name();
}

TEST(ObjectPool, ACopyHandedBackTwiceIsDestroyedAndSkippedOnceGone) {
    PoolGame game;
    ObjectPool::CreatePool(game.templ, 0);
    engine::Object* copy = ObjectPool::Spawn(game.templ);
    ObjectPool::Recycle(copy);
    ObjectPool::Recycle(copy);  // not handed out now: destroyed
    // The destroyed copy is still listed as parked, so the count stays at 1. The next Spawn drops
    // it from the list and makes a new object, which brings the count to 0.
    EXPECT_EQ(ObjectPool::CountPooled(game.templ), 1);
    engine::Object* next = ObjectPool::Spawn(game.templ);  // still this frame, before it is gone
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, copy);
    EXPECT_FALSE(next->IsDestroyed());
    EXPECT_EQ(ObjectPool::CountPooled(game.templ), 0);
    game.t.Step();
    // The frame that removes the destroyed copy must leave its replacement untouched.
    EXPECT_TRUE(next->ActiveSelf());

    // A bare nullptr would not say which overload is meant, as Spawn and Recycle take objects as
    // well as components. Both log and carry on when given null.
    ObjectPool::Recycle(static_cast<engine::Object*>(nullptr));
    EXPECT_TRUE(game.t.log.Contains("the object to hand back is missing"));
    EXPECT_EQ(ObjectPool::Spawn(static_cast<engine::Object*>(nullptr)), nullptr);
    EXPECT_TRUE(game.t.log.Contains("the template is missing"));
    auto* component = ObjectPool::Spawn(game.templ->GetComponent<Reusable>());
    EXPECT_NE(component, nullptr);
}

TEST(ObjectPool, MakesStartUpPoolsOnceAndReturnsChosenCopiesAtASceneChange) {
    PoolGame game;
    engine::Object* holder = engine::Object::Create("Pool", nullptr, false);
    holder->SetActive(false);  // its fields are set before it is created, as scene data would
    auto& pool = *holder->AddComponent<ObjectPool>();
    pool.startupPoolMode = Vexmoor::ObjectPool::StartupPoolMode::CallManually;
    pool.startupPools = {{3, game.templ}};
    pool.ReturnInPoolOnSceneLoading = {game.templ};
    holder->SetActive(true);
    EXPECT_EQ(&ObjectPool::instance(), &pool);
    // In this mode switching the pool on makes no copies; they wait for CreateStartupPools.
    EXPECT_EQ(ObjectPool::CountPooled(game.templ), 0);
    ObjectPool::CreateStartupPools();
    // The second call must add nothing: the count stays at 3 and does not become 6.
    ObjectPool::CreateStartupPools();
    EXPECT_EQ(ObjectPool::CountPooled(game.templ), 3);
    ObjectPool::Spawn(game.templ);
    ObjectPool::Spawn(game.templ);
    // One copy is parked and two are out. The template is on the return list, so both come back
    // and the count is 3 again.
    pool.OnLoadingSceneBegin();
    EXPECT_EQ(ObjectPool::CountSpawned(game.templ), 0);
    EXPECT_EQ(ObjectPool::CountPooled(game.templ), 3);
}

TEST(ObjectPool, TheExtensionsForwardToThePoolOfTheTemplate) {
    namespace ext = Vexmoor::ObjectPool::ObjectPoolExtensions;
    PoolGame game;
    Reusable& component = *game.templ->GetComponent<Reusable>();
    ext::CreatePool(component, 2);
    EXPECT_EQ(ext::CountPooled(*game.templ), 2);
    // Passing a component spawns its whole object and returns the matching component on the copy,
    // so the caller needs no lookup.
    Reusable* copy = ext::Spawn(component, base::Vec2{1, 2});
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR(copy->GetTransform().Position().x, 1, 1e-4);
    EXPECT_EQ(ext::GetSpawned(*game.templ).size(), 1u);
    ext::Recycle(*copy);
    EXPECT_EQ(copy->cleared, 1);
    ext::DestroyAll(component);
    EXPECT_EQ(ext::CountPooled(*game.templ), 0);
}

}  // namespace
}  // namespace Vexmoor::Testing
