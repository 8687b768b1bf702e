#include <gtest/gtest.h>

#include "app/desktop_host.h"
#include "desktop/sdl_window.h"
#include "engine/core/world.h"
#include "framework/services/service_locator.h"
#include "support/logs/debug_log_handler.h"
#include "support/logs/dev_debug_log_handler.h"
#include "tests/support/test_app.h"

namespace {

/// The shipped game, headless, started with or without `--developer`.
struct ShippedGame {
    test::SteppedClock clock;
    test::ScriptedInput input;
    test::TempFiles data;
    std::unique_ptr<app::DesktopHost> host;

    explicit ShippedGame(bool developer) {
        app::Options options;
        options.width = 540;
        options.height = 960;
        options.dataDir = data.PersistentDataPath();
        options.developer = developer;
        auto created = app::DesktopHost::Create(options, {}, true, &clock, &input);
        EXPECT_TRUE(created.host) << created.error;
        host = std::move(created.host);
    }
    ~ShippedGame() {
        if (!host) return;
        host->App().RequestQuit();
        Step(1);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(1.0 / 60);
            host->App().Frame();
        }
    }
    void Tap(base::Vec2 at) {
        input.queued.push_back(platform::PointerEvent{platform::PointerEvent::Phase::Down, 0, at});
        Step(1);
        input.queued.push_back(platform::PointerEvent{platform::PointerEvent::Phase::Up, 0, at});
        Step(10);
    }
    engine::Object* Tools() {
        engine::Object* startup = engine::World::Current().PersistentScene().FindRoot("Startup");
        return startup ? startup->Find("DeveloperTools") : nullptr;
    }
};

TEST(DeveloperPanelLook, OnlyADeveloperBuildShowsThePanelAndItsCheats) {
    for (const bool developer : {false, true}) {
        SCOPED_TRACE(developer);
        ShippedGame game(developer);
        ASSERT_TRUE(game.host);
        game.Step(60 * 8);
        ASSERT_NE(game.Tools(), nullptr);
        EXPECT_EQ(game.Tools()->ActiveInHierarchy(), developer);
        // Both log handlers are found by their interfaces, whatever the build.
        EXPECT_NE(Vexmoor::ServiceLocator::Get(engine::TypeOf<Vexmoor::Debuging::IDebugLogHandler>(), true), nullptr);
        EXPECT_NE(Vexmoor::ServiceLocator::Get(engine::TypeOf<Vexmoor::Support::IDevDebugLogHandler>(), true), nullptr);
        // The toggle's place at the top left, at half the reference size.
        game.Tap({55, 45});
        EXPECT_EQ(game.Tools()->Find("DevPanel")->ActiveInHierarchy(), developer);
        const platform::Platform& devices = game.host->Platform();
        EXPECT_EQ(devices.debugConsole != nullptr, developer);
        if (!developer) continue;
        ASSERT_TRUE(game.host->Window().Screenshot(std::string(GLYPHWEAVE_BUILD_DIR) + "/developer_panel.png"));
        // The currency choice opens above its box.
        game.Tap({125, 730});
        EXPECT_TRUE(game.Tools()->Find("DevPanel/CurrencyCheat/Currency/List")->ActiveInHierarchy());
        ASSERT_TRUE(game.host->Window().Screenshot(std::string(GLYPHWEAVE_BUILD_DIR) + "/developer_panel_currency.png"));
    }
}

}  // namespace
