/*
 * Checks how the object pool makes, lends and takes back copies of a template. A pool fills itself
 * when it is constructed, hands out waiting copies first and makes another when none is left.
 * Returning goes through a static call that gets just the object, so the copy itself has to lead
 * back to its pool. The tests follow a copy through its marker's `isInPool` flag, its parent and
 * its active state, or its canvas group's values in the mode that keeps waiting copies active.
 */
#include "game/kit/object_pool.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/game/kit_fixture.h"

namespace Vexmoor::Words::Testing {
namespace {

using engine::Object;

/// Counts the frames in which it runs.
class FrameCounter : public engine::Component {
public:
    int frames = 0;
    void OnFrame() override { ++frames; }
};

// `kit` is declared first so that the application exists before the objects below are created.
struct PoolTest : ::testing::Test {
    KitApp kit;
    Object* templ = Object::Create("tile");
    Object* container = ObjectPool::CreatePoolContainer(Object::Create("board"), "pool_container");
};

TEST_F(PoolTest, CopiesWaitUntilAskedAndANewOneIsMadeOnlyWhenAllAreOut) {
    // Set before the pool is built, because the copies are made from the template in the
    // constructor.
    templ->Rect()->SetAnchoredPosition({40, 50});
    ObjectPool pool(templ, 3, container);
    ASSERT_EQ(pool.PoolObjects().size(), 3u);
    EXPECT_FALSE(container->ActiveSelf());
    for (const auto& marker : pool.PoolObjects()) {
        EXPECT_TRUE(marker->isInPool);
        EXPECT_FALSE(marker->GetObject().ActiveSelf());
        EXPECT_EQ(marker->GetObject().Parent(), container);
    }

    Object* row = Object::Create("row");
    // Starts as true, so a false afterwards can only have been written by the call.
    bool instantiated = true;
    Object* first = pool.GetObject(row, instantiated);
    EXPECT_FALSE(instantiated);
    EXPECT_EQ(first, &pool.PoolObjects()[0]->GetObject()) << "handed out in creation order";
    EXPECT_EQ(first->Parent(), row);
    EXPECT_TRUE(first->ActiveInHierarchy());
    EXPECT_EQ(first->Rect()->AnchoredPosition(), (base::Vec2{40, 50})) << "local values stay";

    pool.GetObject();
    // This takes the last of the three waiting copies, so the next request has to make a fourth.
    pool.GetObject(instantiated);
    EXPECT_FALSE(instantiated);
    Object* fourth = pool.GetObject(instantiated);
    EXPECT_TRUE(instantiated);
    EXPECT_EQ(pool.PoolObjects().size(), 4u);
    EXPECT_TRUE(fourth->ActiveSelf());

    ObjectPool::ReturnObjectToPool(first);
    EXPECT_EQ(first->Parent(), container);
    EXPECT_FALSE(first->ActiveSelf());
    // The returned copy is the one waiting among four, so it must come back. The typed call gives
    // its component instead of the object.
    EXPECT_EQ(pool.GetObject<engine::RectTransform>(instantiated), first->Rect());
    EXPECT_FALSE(instantiated);
}

TEST_F(PoolTest, ReturningAllTakesBackWaitingCopiesTooAndForeignObjectsOnlyWarn) {
    ObjectPool pool(templ, 2, container);
    Object* out = pool.GetObject(Object::Create("row"));
    pool.ReturnAllObjectsToPool();
    // Nothing is out the second time, so this shows that returning copies that already wait
    // changes nothing.
    pool.ReturnAllObjectsToPool();
    for (const auto& marker : pool.PoolObjects()) {
        EXPECT_TRUE(marker->isInPool);
        EXPECT_EQ(marker->GetObject().Parent(), container);
        EXPECT_FALSE(marker->GetObject().ActiveSelf());
    }
    EXPECT_EQ(out->Parent(), container);

    Object* stranger = Object::Create("stranger");
    ObjectPool::ReturnObjectToPool(stranger);
    EXPECT_TRUE(kit.t.log.Contains("[ObjectPool] ReturnToPool: The gameObject stranger does not belong to any pool."));
    EXPECT_TRUE(stranger->ActiveSelf());
}

TEST_F(PoolTest, AWaitingCopyInCanvasGroupModeStaysActiveButInvisibleAndDeaf) {
    templ->AddComponent<FrameCounter>();
    // The parent is active on purpose: the copy has to be hidden by its canvas group alone, not by
    // an inactive parent.
    ObjectPool pool(templ, 1, Object::Create("visible parent"), ObjectPool::PoolBehaviour::CanvasGroup);
    Object& copy = pool.PoolObjects()[0]->GetObject();
    const auto* group = copy.GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(copy.ActiveInHierarchy());
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(group->BlocksRaycasts());
    kit.t.Step(2);
    EXPECT_EQ(copy.GetComponent<FrameCounter>()->frames, 2) << "its own per-frame code keeps running";

    EXPECT_EQ(pool.GetObject(), &copy);
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_TRUE(group->Interactable());
    EXPECT_TRUE(group->BlocksRaycasts());
}

TEST_F(PoolTest, DestroyedCopiesStayAsDeadEntriesAndAGonePoolLeavesItsCopiesHarmless) {
    auto pool = std::make_unique<ObjectPool>(templ, 1, container);
    Object::Destroy(&pool->PoolObjects()[0]->GetObject());
    // The frame lets the destruction take effect before the pool is asked again.
    kit.t.Step();
    bool instantiated = false;
    Object* fresh = pool->GetObject(instantiated);
    EXPECT_TRUE(instantiated);
    // The destroyed copy's entry stays in the vector, so one dead and one fresh make two.
    EXPECT_EQ(pool->PoolObjects().size(), 2u);

    pool.reset();
    // The copy has outlived its pool. Returning it must log a message and leave it active, without
    // touching the pool that is gone.
    ObjectPool::ReturnObjectToPool(fresh);
    EXPECT_TRUE(fresh->ActiveSelf());
    EXPECT_TRUE(kit.t.log.Contains("The pool of"));
}

}  // namespace
}  // namespace Vexmoor::Words::Testing
