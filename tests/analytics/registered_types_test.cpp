/*
 * Loads the analytics components from a scene in an app that has the framework's types registered
 * first, then the analytics ones.
 */
#include <gtest/gtest.h>

#include "analytics/register_types.h"
#include "framework/register_types.h"
#include "tests/support/scene_types.h"

namespace {

TEST(AnalyticsTypes, EveryComponentLoadsFromScene) {
    test::TestApp t;
    Vexmoor::RegisterFrameworkTypes(t.app->Types());
    Vexmoor::Analytics::RegisterAnalyticsTypes(t.app->Types());
    test::ExpectEveryComponentLoadsFromScene(t, Vexmoor::Analytics::RegisterAnalyticsTypes);
}

}  // namespace
