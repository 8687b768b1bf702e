#include <gtest/gtest.h>

#include "app/desktop_host.h"
#include "desktop/sdl_window.h"
#include "engine/core/world.h"
#include "framework/services/service_locator.h"
#include "support/logs/debug_log_handler.h"
#include "support/logs/dev_debug_log_handler.h"
#include "tests/app/shipped_game.h"

namespace {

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
        EXPECT_EQ(DeveloperTools()->Find("DevPanel")->ActiveInHierarchy(), developer);
        const platform::Platform& devices = game.host->Platform();
        EXPECT_EQ(devices.debugConsole != nullptr, developer);
        if (!developer) continue;
        ASSERT_TRUE(game.host->Window().Screenshot(std::string(GLYPHWEAVE_BUILD_DIR) + "/developer_panel.png"));
        // The currency choice opens above its box.
        game.Tap({125, 730});
        EXPECT_TRUE(DeveloperTools()->Find("DevPanel/CurrencyCheat/Currency/List")->ActiveInHierarchy());
        ASSERT_TRUE(game.host->Window().Screenshot(std::string(GLYPHWEAVE_BUILD_DIR) + "/developer_panel_currency.png"));
    }
}

}  // namespace
