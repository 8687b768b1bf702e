#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "app/desktop_host.h"
#include "desktop/sdl_window.h"
#include "framework/constants/constants.h"
#include "framework/services/service_locator.h"
#include "tests/support/test_app.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popups_manager.h"

namespace {

/// The shipped game, headless, with the message popup over the loading screen: the picture is kept
/// for people to look at, and the panel must show more than one colour.
TEST(PopupLook, TheMessagePopupDrawsOverTheLoadingScreen) {
    test::SteppedClock clock;
    test::ScriptedInput input;
    app::Options options;
    options.width = 540;
    options.height = 960;
    test::TempFiles data;
    options.dataDir = data.PersistentDataPath();
    auto created = app::DesktopHost::Create(options, {}, true, &clock, &input);
    ASSERT_TRUE(created.host) << created.error;
    auto& host = *created.host;
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(1.0 / 60);
            host.App().Frame();
        }
    };
    step(10);
    auto* popups = Vexmoor::ServiceLocator::Get<Vexmoor::UI::IPopupsManager>();
    ASSERT_NE(popups, nullptr);
    popups->ShowPopupAsync<Vexmoor::UI::MessagePopup>(
        Vexmoor::POPUP::Message, Vexmoor::UI::PopupShow::STACK,
        [](Vexmoor::UI::MessagePopup& popup) { popup.Init("no_connection_title", "no_connection_text", nullptr); }, std::any());
    step(60);
    EXPECT_TRUE(popups->IsPopupShowing(Vexmoor::POPUP::Message));
    const std::string shot = std::string(GLYPHWEAVE_BUILD_DIR) + "/popup_message.png";
    ASSERT_TRUE(host.Window().Screenshot(shot));
    const auto image = host.Window().Capture();
    ASSERT_TRUE(image);
    // The card's centre is light and the dim around it darker than the loading sky.
    auto pixel = [&](int x, int y) {
        const auto* p = &image->rgba[static_cast<std::size_t>((y * image->width + x) * 4)];
        return p[0] + p[1] + p[2];
    };
    EXPECT_GT(pixel(image->width / 2, image->height / 2 - 40), pixel(10, 10));
    host.App().RequestQuit();
    step(1);
}

/// The settings popup over the loading screen: the picture is kept for people to look at; the
/// vibration switch starts on, so its knob sits at the right end of its track in the accent colour.
TEST(PopupLook, TheSettingsPopupShowsItsSwitches) {
    test::SteppedClock clock;
    test::ScriptedInput input;
    app::Options options;
    options.width = 540;
    options.height = 960;
    test::TempFiles data;
    options.dataDir = data.PersistentDataPath();
    auto created = app::DesktopHost::Create(options, {}, true, &clock, &input);
    ASSERT_TRUE(created.host) << created.error;
    auto& host = *created.host;
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(1.0 / 60);
            host.App().Frame();
        }
    };
    step(10);
    auto* popups = Vexmoor::ServiceLocator::Get<Vexmoor::UI::IPopupsManager>();
    ASSERT_NE(popups, nullptr);
    popups->ShowPopupAsync(Vexmoor::POPUP::Settings, Vexmoor::UI::PopupShow::STACK);
    step(60);
    EXPECT_TRUE(popups->IsPopupShowing(Vexmoor::POPUP::Settings));
    const std::string shot = std::string(GLYPHWEAVE_BUILD_DIR) + "/popup_settings.png";
    ASSERT_TRUE(host.Window().Screenshot(shot));
    const auto image = host.Window().Capture();
    ASSERT_TRUE(image);
    auto rgb = [&](int x, int y) {
        const auto* p = &image->rgba[static_cast<std::size_t>((y * image->width + x) * 4)];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // At 540 × 960 a canvas unit is half a pixel: the vibration row is 295 px below the panel's top.
    const auto knob = rgb(434, 465);
    EXPECT_GT(knob[0], knob[1] + 60) << "the knob of a switch that is on wears the accent";
    host.App().RequestQuit();
    step(1);
}

}  // namespace
