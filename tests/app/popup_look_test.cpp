#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "app/desktop_host.h"
#include "desktop/sdl_window.h"
#include "engine/core/world.h"
#include "engine/ui/selectable.h"
#include "framework/constants/constants.h"
#include "framework/services/service_locator.h"
#include "support/version/update_client_version_popup.h"
#include "tests/app/shipped_game.h"
#include "tests/support/test_app.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popups_manager.h"

namespace {

/// The shipped game, headless, with the message popup over the loading screen: the picture is kept
/// for people to look at, and the panel must show more than one colour.
TEST(PopupLook, TheMessagePopupDrawsOverTheLoadingScreen) {
    test::TempFiles data;
    test::ShippedGame game(data.PersistentDataPath());
    ASSERT_TRUE(game.host);
    auto step = [&](int frames) { game.Step(frames); };
    step(10);
    auto* popups = Vexmoor::ServiceLocator::Get<Vexmoor::UI::IPopupsManager>();
    ASSERT_NE(popups, nullptr);
    popups->ShowPopupAsync<Vexmoor::UI::MessagePopup>(
        Vexmoor::POPUP::Message, Vexmoor::UI::PopupShow::STACK,
        [](Vexmoor::UI::MessagePopup& popup) { popup.Init("no_connection_title", "no_connection_text", nullptr); }, std::any());
    step(60);
    EXPECT_TRUE(popups->IsPopupShowing(Vexmoor::POPUP::Message));
    game.Shoot("popup_message.png");
    // The card's centre is light and the dim around it darker than the loading sky.
    EXPECT_GT(game.Brightness(270, 440), game.Brightness(10, 10));
}

/// The settings popup over the loading screen: the picture is kept for people to look at; the
/// vibration switch starts on, so its knob sits at the right end of its track in the accent colour.
TEST(PopupLook, TheSettingsPopupShowsItsSwitches) {
    test::TempFiles data;
    test::ShippedGame game(data.PersistentDataPath());
    ASSERT_TRUE(game.host);
    auto step = [&](int frames) { game.Step(frames); };
    step(10);
    auto* popups = Vexmoor::ServiceLocator::Get<Vexmoor::UI::IPopupsManager>();
    ASSERT_NE(popups, nullptr);
    popups->ShowPopupAsync(Vexmoor::POPUP::Settings, Vexmoor::UI::PopupShow::STACK);
    step(60);
    EXPECT_TRUE(popups->IsPopupShowing(Vexmoor::POPUP::Settings));
    game.Shoot("popup_settings.png");
    // At 540 × 960 a canvas unit is half a pixel: the vibration row's knob.
    const auto knob = game.Rgb(434, 405);
    EXPECT_GT(knob[0], knob[1] + 60) << "the knob of a switch that is on wears the accent";
}

}  // namespace

namespace {

/// The shipped game, headless, with the project's version marks set from remote values so that
/// the running version needs an update.
/// The data folder comes first, so that it outlives the game over it.
struct UpdateData {
    test::TempFiles data;
};

struct UpdateStartUp : UpdateData, test::ShippedGame {

    explicit UpdateStartUp(const std::string& minimum, const std::string& released)
        : ShippedGame(data.PersistentDataPath(), 540, 960, Settings(minimum, released)) {
        AcceptConsent();
    }
    static app::Settings Settings(const std::string& minimum, const std::string& released) {
        app::Settings settings;
        settings.remoteConfig.emplace_back(
            "project_config", R"({"StoresConfigs": [{"StoreStringID": "GooglePlay", "AppID": "com.glyphweave.game",
                                  "VersionMinimum": ")" + minimum + R"(", "VersionReleased": ")" + released + R"("}]})");
        return settings;
    }
    Vexmoor::Support::UpdateClientVersionPopup* Popup() {
        auto* popups = Vexmoor::ServiceLocator::Get<Vexmoor::UI::IPopupsManager>(true);
        return popups ? popups->GetCurrentPopup<Vexmoor::Support::UpdateClientVersionPopup>() : nullptr;
    }
    bool InGame() { return engine::World::Current().ActiveScene().buildIndex == 1; }
    void Screenshot(const std::string& name) {
        Shoot(name);
        // The card's centre is light and the dim around it darker than the loading sky.
        EXPECT_GT(Brightness(270, 420), Brightness(10, 10));
    }
};

TEST(PopupLook, AHardUpdateFromRemoteValuesHoldsTheShippedStartUp) {
    UpdateStartUp game("9.0", "9.0");
    ASSERT_TRUE(game.host);
    game.Step(60 * 12);
    ASSERT_NE(game.Popup(), nullptr);
    EXPECT_TRUE(game.Popup()->IsHardUpdate());
    game.Screenshot("popup_update_hard.png");
    game.Step(60 * 20);
    EXPECT_NE(game.Popup(), nullptr);
    EXPECT_FALSE(game.InGame());
}

TEST(PopupLook, ASoftUpdateFromRemoteValuesLetsTheShippedStartUpGoOnWhenAnswered) {
    UpdateStartUp game("0.0.1", "9.0");
    ASSERT_TRUE(game.host);
    game.Step(60 * 12);
    ASSERT_NE(game.Popup(), nullptr);
    EXPECT_FALSE(game.Popup()->IsHardUpdate());
    game.Screenshot("popup_update_soft.png");
    EXPECT_FALSE(game.InGame());
    game.Popup()->GetObject().Find("Panel/Later")->GetComponent<engine::Button>()->Press();
    game.Step(60 * 3);
    EXPECT_EQ(game.Popup(), nullptr);
    EXPECT_TRUE(game.InGame());
}

}  // namespace
