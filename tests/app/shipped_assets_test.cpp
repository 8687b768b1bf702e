/*
 * Walks the source asset folder and puts its JSON files through the engine's own loaders, to find
 * broken data without playing the game. Each file is parsed first, then validated as a scene,
 * loaded as a template or merely counted, depending on its address. Problems gather in one list
 * that is checked at the end, so a single run reports them all.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/game.h"
#include "desktop/desktop_device.h"
#include "engine/assets/assets.h"
#include "engine/register_types.h"
#include "engine/scene/scene_manager.h"
#include "framework/data/country_flags.h"
#include "tests/support/test_app.h"

namespace {

namespace fs = std::filesystem;

/// Folders whose JSON is data of another kind than object templates.
bool IsTemplate(const std::string& address) {
    // Anything outside these folders is taken for an object template, so a new folder of plain
    // data has to be added here.
    for (const char* folder : {"scenes/", "levels/", "ServiceConfigs/", "Data/", "texts/", "animations/", "art/"}) {
        if (address.starts_with(folder)) return false;
    }
    return true;
}

TEST(ShippedAssets, EverySceneAndTemplateLoadsWithoutAnError) {
    test::TestApp t(false);
    // Pictures are decoded for real, so a broken one fails here.
    desktop::DesktopDevice device(desktop::DeviceOptions{"test", false, true}, t.files, nullptr);
    // The old application goes before the device is swapped, and the new one is built from the
    // changed platform.
    t.app.reset();
    t.platform.device = &device;
    t.app = std::make_unique<engine::Application>(t.platform);
    app::RegisterAllTypes(t.app->Types());
    engine::InstallEngineSystems(*t.app, {GLYPHWEAVE_BUILD_ASSETS, GLYPHWEAVE_SOURCE_ASSETS});
    std::vector<std::string> errors;
    int templates = 0, scenes = 0, records = 0;
    const fs::path root = GLYPHWEAVE_SOURCE_ASSETS;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        // The path becomes an engine address: scenes/Loading.json under the root turns into
        // scenes/Loading.
        std::string address = fs::relative(entry.path(), root).replace_extension().generic_string();
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        base::Json::ParseError parseError;
        if (!base::Json::Parse(text.str(), &parseError)) {
            errors.push_back(address + ".json:" + std::to_string(parseError.line) + ": " + parseError.message);
            continue;
        }
        if (address.starts_with("scenes/") && address != "scenes/index") {
            ++scenes;
            // Dropping the seven characters of "scenes/" leaves the scene's bare name.
            engine::SceneManager::Current().Validate(address.substr(7), errors);
        } else if (IsTemplate(address)) {
            ++templates;
            engine::Assets::Current().LoadTemplate(address, &errors);
        } else {
            ++records;
        }
    }
    // Guards against a walk that finds next to nothing and so passes without having checked the
    // scenes.
    EXPECT_GE(scenes, 2);

    const auto flags = engine::Assets::Current().LoadRecord<Vexmoor::Data::CountryFlags::FlagsSettings>("Data/FlagsSettings");
    ASSERT_NE(flags, nullptr);
    EXPECT_NE(flags->DefaultFlagIcon(), nullptr);
    EXPECT_GT(flags->TotalFlags(), 0);
    for (const auto& country : flags->FlagsProvider()) EXPECT_NE(country.flag, nullptr) << country.Name;
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    std::printf("checked %d scenes, %d templates, %d other files\n", scenes, templates, records);
}

}  // namespace
