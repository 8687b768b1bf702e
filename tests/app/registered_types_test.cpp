/*
 * Builds an application with the game's full type registry and checks that each creatable
 * component can be made from scene data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game.h"
#include "engine/register_types.h"
#include "tests/support/scene_data_probe.h"
#include "tests/support/test_app.h"

namespace {

TEST(RegisteredTypes, EveryComponentTheGameRegistersIsMadeFromSceneData) {
    test::TestApp t(false);
    // Destroying the old application first keeps two from being alive at once, since assignment
    // alone would construct the new one beforehand.
    t.app.reset();
    t.app = std::make_unique<engine::Application>(t.platform);
    app::RegisterAllTypes(t.app->Types());
    engine::InstallEngineSystems(*t.app, {t.files.AssetPath(), GLYPHWEAVE_BUILD_ASSETS, GLYPHWEAVE_SOURCE_ASSETS});
    std::vector<std::string> names;
    for (const engine::TypeInfo* type : t.app->Types().All()) {
        // Abstract bases have no way to be made; scene data never names them.
        if (type->isComponent && type->createComponent) names.push_back(type->fullName);
    }
    // These pointers borrow from names, which must not change afterwards.
    std::vector<const char*> table;
    for (const auto& name : names) table.push_back(name.c_str());
    EXPECT_GT(table.size(), 200u);
    EXPECT_EQ(test::NotMadeFromSceneData(t.files, table), std::vector<std::string>{});
}

}  // namespace
