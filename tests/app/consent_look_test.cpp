/*
 * Takes the shipped game through the consent popup and checks what is running before and after the
 * answer, whether the button fits a wide window, and what forgetting the player leaves behind.
 * Every test begins with an empty data folder, so its first start has no earlier answer to go by.
 * Answers are given by pressing the popup's own button and then stepping frames, since their
 * effects show only as the game runs on.
 */
#include <gtest/gtest.h>

#include "analytics/consent/gdpr_service.h"
#include "analytics/social/facebook_manager.h"
#include "app/desktop_host.h"
#include "desktop/sdl_window.h"
#include "engine/assets/assets.h"
#include "engine/core/world.h"
#include "engine/ui/selectable.h"
#include "framework/constants/constants.h"
#include "framework/contracts/analytics_manager.h"
#include "framework/services/service_locator.h"
#include "tests/app/shipped_game.h"
#include "tests/support/test_app.h"
#include "ui/popups/popups_manager.h"

namespace {

/// The shipped game, with what these tests look at.
struct Game : test::ShippedGame {
    using ShippedGame::ShippedGame;
    // Looks in the persistent scene, so the same path works before and after the active scene
    // changes. Null means that either the root or the path was not found.
    engine::Object* StartupObject(const char* path) {
        auto* startup = engine::World::Current().PersistentScene().FindRoot("Startup");
        return startup ? startup->Find(path) : nullptr;
    }
    // A service that is not bound yet counts as not loaded, so this can be asked at any point of
    // the start.
    bool AnalyticsLoaded() {
        auto* analytics = Vexmoor::ServiceLocator::Get<Vexmoor::Analytics::IAnalyticsManager>(true);
        return analytics != nullptr && analytics->IsLoaded();
    }
};

TEST(ConsentLook, TheGameWaitsForConsentAndStartsWhatReportsOnlyAfterIt) {
    test::TempFiles data;
    Game game(data.PersistentDataPath());
    game.Step(180);
    EXPECT_TRUE(game.Popups().IsPopupShowing(Vexmoor::POPUP::GDPR));
    EXPECT_FALSE(game.AnalyticsLoaded());
    // This pointer is used again after the scene changes below, which works because the object
    // belongs to the persistent scene.
    auto* trackers = game.StartupObject("Loader/AfterConsent/Trackers");
    ASSERT_NE(trackers, nullptr);
    EXPECT_FALSE(trackers->ActiveInHierarchy());
    EXPECT_FALSE(Vexmoor::ServiceLocator::IsBind<Vexmoor::Facebook::FacebookManager>());
    EXPECT_EQ(engine::World::Current().ActiveScene().buildIndex, 0);
    game.Shoot("consent_popup.png");

    game.Press("Panel/Dialog/Accept");
    game.Step(300);
    EXPECT_TRUE(game.AnalyticsLoaded());
    EXPECT_TRUE(trackers->ActiveInHierarchy());
    EXPECT_TRUE(Vexmoor::ServiceLocator::IsBind<Vexmoor::Facebook::FacebookManager>());
    EXPECT_EQ(engine::World::Current().ActiveScene().buildIndex, 1);
}

TEST(ConsentLook, OnAWideScreenThePopupShrinksSoThatItsButtonStaysOnScreen) {
    test::TempFiles data;
    Game game(data.PersistentDataPath(), 960, 540);
    game.Step(60);
    auto* popup = game.Popups().GetCurrentPopup();
    ASSERT_NE(popup, nullptr);
    const engine::Object* accept = popup->GetObject().Find("Panel/Dialog/Accept");
    ASSERT_NE(accept, nullptr);
    const base::Rect rect = accept->Rect()->Rect();
    const base::Affine2& toScreen = accept->GetTransform().WorldMatrix();
    // Two opposite corners are enough while the button is not rotated. The limits are the size of
    // the window asked for above.
    for (const base::Vec2 corner : {rect.Min(), rect.Max()}) {
        const base::Vec2 at = toScreen.Apply(corner);
        EXPECT_GE(at.x, 0);
        EXPECT_LE(at.x, 960);
        EXPECT_GE(at.y, 0);
        EXPECT_LE(at.y, 540);
    }
    game.Shoot("consent_popup_wide.png");
}

TEST(ConsentLook, ForgetMeAsksFirstCoversTheGameQuitsAndTheNextStartAsksForConsentAgain) {
    test::TempFiles data;
    {
        // The inner scope destroys this game before its folder is inspected and before a second
        // game opens on the same folder.
        Game game(data.PersistentDataPath());
        game.Step(60);
        game.Press("Panel/Dialog/Accept");
        game.Step(300);
        auto* canvas = engine::World::Current().ActiveScene().FindRoot("GameCanvas");
        ASSERT_NE(canvas, nullptr);
        auto* button = engine::Assets::Current().Instantiate("Settings/ForgetMeButton", canvas);
        ASSERT_NE(button, nullptr);
        game.Step(2);
        button->GetComponent<engine::Button>()->Press();
        game.Step(60);
        ASSERT_TRUE(game.Popups().IsPopupShowing(Vexmoor::POPUP::GDPRForget));
        game.Shoot("consent_forget_confirmation.png");
        game.Press("Panel/Dialog/Accept");
        // A single frame after the answer catches the covered screen before the game gets as far
        // as quitting.
        game.Step(1);
        game.Shoot("consent_forgetting.png");
        game.Step(60);
        EXPECT_TRUE(game.host->App().QuitRequested());
    }
    // Checked only once the game is gone, so a save written during shutdown would be noticed as
    // well.
    EXPECT_FALSE(data.Exists(data.PersistentDataPath() + "/save.json"));
    Game next(data.PersistentDataPath());
    next.Step(120);
    EXPECT_TRUE(next.Popups().IsPopupShowing(Vexmoor::POPUP::GDPR));
}

}  // namespace

namespace {

TEST(ConsentLook, AnAnswerTheMomentThePopupAppearsStillTakesItAway) {
    test::TempFiles data;
    Game game(data.PersistentDataPath());
    // Stops on the very first frame that reports the popup, so the press below lands while it may
    // still be appearing.
    for (int i = 0; i < 600 && !game.Popups().IsPopupShowing(Vexmoor::POPUP::GDPR); ++i) game.Step(1);
    game.Press("Panel/Dialog/Accept");
    game.Step(300);
    EXPECT_EQ(game.Popups().GetCurrentPopup(), nullptr);
    // The manager having no current popup is not enough: the popup's object must also have left
    // the hierarchy.
    EXPECT_EQ(engine::World::Current().PersistentScene().FindRoot("Startup")->Find("Loader/PopupsManager/GDPR"), nullptr);
}

}  // namespace
