/*
 * Starts the game with the developer option off and on, and checks that the tools object is always
 * there but active only when the option is set, along with the debug console. The panel is opened
 * by a tap at its toggle's place in the window, as a person would open it. A second test presses
 * the panel's cache button and waits for a planted file to disappear.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/desktop_host.h"
#include "desktop/sdl_window.h"
#include "engine/core/world.h"
#include "framework/filecache/files_load_service.h"
#include "framework/services/service_locator.h"
#include "support/logs/debug_log_handler.h"
#include "support/logs/dev_debug_log_handler.h"
#include "tests/app/shipped_game.h"

namespace {

// Null only says that the object is missing; whether the tools are switched on is a separate
// question, asked through ActiveInHierarchy.
engine::Object* DeveloperTools() {
    engine::Object* startup = engine::World::Current().PersistentScene().FindRoot("Startup");
    return startup ? startup->Find("DeveloperTools") : nullptr;
}

TEST(DeveloperPanelLook, OnlyADeveloperBuildShowsThePanelAndItsCheats) {
    for (const bool developer : {false, true}) {
        SCOPED_TRACE(developer);
        test::TempFiles data;
        app::Options options = test::ShippedGame::WindowOptions(data.PersistentDataPath(), 540, 960);
        options.developer = developer;
        test::ShippedGame game(options);
        ASSERT_TRUE(game.host);
        game.Step(60 * 8);
        ASSERT_NE(DeveloperTools(), nullptr);
        EXPECT_EQ(DeveloperTools()->ActiveInHierarchy(), developer);
        // Both log handlers are found by their interfaces, whatever the build.
        EXPECT_NE(Vexmoor::ServiceLocator::Get(engine::TypeOf<Vexmoor::Debuging::IDebugLogHandler>(), true), nullptr);
        EXPECT_NE(Vexmoor::ServiceLocator::Get(engine::TypeOf<Vexmoor::Support::IDevDebugLogHandler>(), true), nullptr);
        // The toggle's place at the top left, at half the reference size.
        game.Tap({55, 45});
        // The same tap is made in both builds, and without the option it must open nothing. The
        // panel's object has to exist either way, as the result of Find is used directly.
        EXPECT_EQ(DeveloperTools()->Find("DevPanel")->ActiveInHierarchy(), developer);
        const platform::Platform& devices = game.host->Platform();
        EXPECT_EQ(devices.debugConsole != nullptr, developer);
        // The rest needs an open panel, so the ordinary build stops here.
        if (!developer) continue;
        ASSERT_TRUE(game.host->Window().Screenshot(std::string(GLYPHWEAVE_BUILD_DIR) + "/developer_panel.png"));
        // The currency choice opens above its box.
        game.Tap({125, 730});
        EXPECT_TRUE(DeveloperTools()->Find("DevPanel/CurrencyCheat/Currency/List")->ActiveInHierarchy());
        ASSERT_TRUE(game.host->Window().Screenshot(std::string(GLYPHWEAVE_BUILD_DIR) + "/developer_panel_currency.png"));
    }
}

TEST(DeveloperPanel, ItsCacheButtonEmptiesTheFileCache) {
    test::TempFiles data;
    app::Options options = test::ShippedGame::WindowOptions(data.PersistentDataPath(), 540, 960);
    options.developer = true;
    test::ShippedGame game(options);
    ASSERT_TRUE(game.host);
    game.AcceptConsent();
    game.Step(60 * 4);
    ASSERT_NE(Vexmoor::ServiceLocator::Get<Vexmoor::IFilesLoader>(true), nullptr) << "the cache is a start-up service";
    // The file is put straight into the cache's folder without going through the loader, so the
    // button must clear what is on disk and not just what the loader has fetched.
    const std::filesystem::path cached = std::filesystem::path(data.PersistentDataPath()) / "Cache" / "kept";
    std::filesystem::create_directories(cached.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are written and the
    // file is released before the button is pressed.
    std::ofstream(cached) << "bytes";
    game.Tap({55, 45});  // the panel's toggle
    engine::Object* button = DeveloperTools()->Find("DevPanel/Buttons/ClearCache");
    ASSERT_NE(button, nullptr);
    button->GetComponent<engine::Button>()->Press();
    // The files go on the cache's own worker threads.
    for (int i = 0; i < 600 && std::filesystem::exists(cached); ++i) game.Step(1);
    // The wait above ends early once the file is gone and gives up after 600 frames, in which case
    // this check fails.
    EXPECT_FALSE(std::filesystem::exists(cached));
}

}  // namespace
