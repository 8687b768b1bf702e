/*
 * Destruction is deferred to the end of a step, and these tests pin down what the tree looks like
 * afterwards when several related objects were destroyed in the same frame.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/support/test_app.h"

namespace {

using engine::Object;

TEST(WorldDestroy, SiblingsDestroyedTogetherLeaveTheOthersInOrder) {
    test::TestApp t;
    Object* parent = Object::Create("parent");
    for (int i = 0; i < 6; ++i) Object::Create("child" + std::to_string(i), parent);
    Object::Destroy(parent->Child(4));
    Object::Destroy(parent->Child(1));
    // Destroying a child does not shift its siblings before the step, so with 4 and 1 already
    // marked, index 2 is still child2. That leaves 0, 3 and 5.
    Object::Destroy(parent->Child(2));
    Object* root = Object::Create("root");
    Object::Destroy(root);
    t.Step();
    ASSERT_EQ(parent->ChildCount(), 3u);
    EXPECT_EQ(parent->Child(0)->Name(), "child0");
    EXPECT_EQ(parent->Child(1)->Name(), "child3");
    EXPECT_EQ(parent->Child(2)->Name(), "child5");
    EXPECT_EQ(t.app->GetWorld().ActiveScene().FindRoot("root"), nullptr);
    EXPECT_NE(t.app->GetWorld().ActiveScene().FindRoot("parent"), nullptr);
}

TEST(WorldDestroy, ADescendantAndItsAncestorDestroyedInOneFrameGoTogether) {
    test::TestApp t;
    Object* top = Object::Create("top");
    Object* middle = Object::Create("middle", top);
    Object* leaf = Object::Create("leaf", middle);
    Object::Create("other", middle);
    // Both descendants are already marked when top is, so each must be taken down just once.
    Object::Destroy(leaf);  // first the leaf, then everything above it
    Object::Destroy(middle);
    Object::Destroy(top);
    t.Step();
    EXPECT_EQ(t.app->GetWorld().ActiveScene().RootCount(), 0u);
}

}  // namespace
