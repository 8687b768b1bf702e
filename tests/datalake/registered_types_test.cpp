/*
 * Registers the data-lake component types with a test app and runs the shared scene-loading check
 * on them.
 */
#include <gtest/gtest.h>

#include "datalake/vdl.h"
#include "tests/support/scene_types.h"

namespace {

TEST(DataLakeTypes, EveryComponentLoadsFromScene) {
    test::TestApp t;
    VexmoorDL::RegisterDataLakeTypes(t.app->Types());
    test::ExpectEveryComponentLoadsFromScene(t, VexmoorDL::RegisterDataLakeTypes);
}

}  // namespace
