/*
 * Tests moving between screens: the back stack, the transitions, the back key and the buttons that
 * open or leave a screen. The fixture builds a manager with four swiping screens and records its
 * static events. The manager starts on the first frame, so tests step once before they ask it to
 * show anything. Calls change the current screen and the stack at once, while positions and alphas
 * settle as time is stepped. A derived fixture adds popups, which get the back key before the
 * screens do.
 */
#include "game/screens/screen_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "game/screens/button_open_screen.h"
#include "game/screens/screen_back_button.h"
#include "tests/game/kit_fixture.h"
#include "ui/popups/popups_manager.h"

namespace Vexmoor::Words::Testing {
namespace {

using engine::Object;
using Strings = std::vector<std::string>;

struct ScreensTest : ::testing::Test {
    // Declared first because members are built in order: t refers into the kit, and root is
    // created once the app exists.
    KitApp kit;
    test::TestApp& t = kit.t;
    Object* root = Object::Create("Screens");
    ScreenManager* manager = nullptr;
    Strings shown, switched;

    ScreensTest() {
        Object* canvas = Object::Create("Canvas");
        canvas->AddComponent<engine::CanvasScaler>();
        canvas->AddComponent<engine::Canvas>();
        root->SetParent(canvas, false);
        // Stretched anchors with no extra size make root as large as its canvas.
        root->Rect()->SetAnchors({0, 0}, {1, 1});
        root->Rect()->SetSizeDelta({0, 0});
        manager = root->AddComponent<ScreenManager>();
        for (const char* id : {"main", "level", "game", "trophyRoad"}) {
            Object* o = Object::Create(id, root);
            // The width of 1080 is the distance a swipe travels, hence the positions 1080 and
            // -1080 in the tests. Each transition lasts 0.5 seconds, so a step of one second
            // finishes it.
            o->Rect()->SetSizeDelta({1080, 1920});
            auto* screen = o->AddComponent<Screen>();
            screen->id = id;
            for (Screen::TransitionInfo* info : {&screen->showTransition, &screen->hideTransition}) {
                info->animate = true;
                info->animationType = Screen::TransitionInfo::Type::Swipe;
                info->animationDuration = 0.5f;
            }
            manager->screens.emplace_back(screen);
        }
        // Subscribed before the first frame, so the home screen shown at start is recorded too.
        // The handlers capture the fixture, and root's lifetime ends the subscriptions.
        ScreenManager::OnShowingScreen().Subscribe(root->GetTransform().GetLifetime(),
                                                   [this](std::string id) { shown.push_back(id); });
        ScreenManager::OnSwitchingScreens().Subscribe(
            root->GetTransform().GetLifetime(),
            [this](std::string from, std::string to) { switched.push_back(from + ">" + to); });
    }
    // The id must belong to a listed screen, since the result is dereferenced unchecked.
    Screen& Get(const std::string& id) { return *manager->GetScreenById(id); }
    float Alpha(const std::string& id) { return Get(id).CG()->Alpha(); }
    float X(const std::string& id) { return Get(id).RectT()->AnchoredPosition().x; }
    // Press and release go into separate frames, so the key is up again before the next Press.
    void Press(platform::KeyEvent::Key key = platform::KeyEvent::Key::Back) {
        t.input.queued.push_back(platform::KeyEvent{key, true});
        t.Step();
        t.input.queued.push_back(platform::KeyEvent{key, false});
        t.Step();
    }
};

TEST_F(ScreensTest, AtStartEveryScreenHidesAtOnceAndTheHomeScreenShowsAtOnce) {
    t.Step();
    EXPECT_EQ(manager->CurrentScreenId(), "main");
    EXPECT_EQ(shown, Strings{"main"});
    // Showing the home screen at start leaves no other screen, so it counts neither as a switch
    // nor as a stack entry.
    EXPECT_TRUE(switched.empty());
    EXPECT_TRUE(manager->BackStack().empty());
    t.Step();
    EXPECT_EQ(Alpha("main"), 1);
    EXPECT_EQ(X("main"), 0);
    for (const char* id : {"level", "game", "trophyRoad"}) {
        EXPECT_EQ(Alpha(id), 0) << id;
        EXPECT_FALSE(Get(id).CG()->BlocksRaycasts()) << id;
        // A hidden screen stays an active object. It is out of the way only through zero alpha and
        // blocked raycasts being off.
        EXPECT_TRUE(Get(id).GetObject().ActiveSelf()) << id;
    }
}

TEST_F(ScreensTest, ForwardMovesPushAndBackSwipesInFromTheLeft) {
    t.Step();
    manager->Show(SCREEN::level);
    manager->Show(SCREEN::game);
    // Each move forward pushes the screen being left, so the current one, game, is not on the
    // stack.
    EXPECT_EQ(manager->BackStack(), (Strings{"main", "level"}));
    EXPECT_EQ(X("game"), 1080) << "comes in from the right";
    EXPECT_EQ(switched, (Strings{"main>level", "level>game"}));
    t.StepSeconds(1);
    EXPECT_EQ(X("game"), 0);
    EXPECT_EQ(Alpha("level"), 0) << "a finished hide leaves it invisible";
    EXPECT_EQ(X("level"), -1080);

    // Back pops level and mirrors the swipe: level enters from -1080 and game leaves to 1080.
    manager->Back();
    EXPECT_EQ(manager->CurrentScreenId(), "level");
    EXPECT_EQ(X("level"), -1080) << "going back it comes in from the left";
    EXPECT_EQ(manager->BackStack(), Strings{"main"});
    t.StepSeconds(1);
    EXPECT_EQ(X("game"), 1080);

    shown.clear();
    manager->Show(SCREEN::game);
    manager->Show(SCREEN::game);
    EXPECT_EQ(shown, Strings{"game"}) << "the current screen by member: nothing";
    // Showing by id does not skip the current screen, so game is pushed although it is also the
    // screen shown.
    manager->Show("game", false, false);
    EXPECT_EQ(manager->BackStack(), (Strings{"main", "level", "game"}));
}

TEST_F(ScreensTest, HomeAndBackToUnwindTheStack) {
    t.Step();
    struct Case {
        std::string backTo;
        std::string expected;
    };
    // BackTo stops at the given screen if it is on the stack. trophyRoad is not, so the whole
    // stack unwinds to main. Home then empties the stack for the next case.
    for (const Case& c : {Case{"main", "main"}, Case{"level", "level"}, Case{"trophyRoad", "main"}}) {
        manager->Show(SCREEN::level);
        manager->Show(SCREEN::game);
        manager->BackTo(c.backTo);
        EXPECT_EQ(manager->CurrentScreenId(), c.expected) << c.backTo;
        manager->Home();
        EXPECT_EQ(manager->CurrentScreenId(), "main");
        EXPECT_TRUE(manager->BackStack().empty());
    }
    shown.clear();
    // Already at home with an empty stack, neither call shows a screen, and Back logs why.
    manager->Home();
    manager->Back();
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(t.log.Contains("[ScreenController] There is no screen on the back stack to go back to."));

    // An unknown id is logged by both controllers and leaves the current screen as it was.
    manager->Show("nowhere", false, false);
    EXPECT_EQ(manager->CurrentScreenId(), "main");
    EXPECT_TRUE(t.log.Contains("[ScreenTransitionController] No Screen exists with the id nowhere"));
    EXPECT_TRUE(t.log.Contains("[ScreenController] Could not find screen with the given screenId: nowhere"));
}

TEST_F(ScreensTest, AnImmediateHideIsInvisibleAtOnceAndAFadeEndsInvisible) {
    Screen& level = Get("level");
    level.hideTransition.animationType = Screen::TransitionInfo::Type::Fade;
    int hides = 0;
    level.hideTransition.onTransition.AddListener(root->GetTransform().GetLifetime(), [&hides] { ++hides; });
    t.Step();
    // The hide at start already runs the listener once. The immediate hide and the fade below
    // bring the count to 3.
    EXPECT_EQ(hides, 1);
    manager->Show(SCREEN::level);
    t.StepSeconds(1);
    level.Hide(false, true);
    EXPECT_EQ(Alpha("level"), 0);
    level.Show(false, false);
    t.StepSeconds(1);
    level.Hide(false, false);
    EXPECT_EQ(Alpha("level"), 1);
    // Half of the 0.5 second fade, so alpha is near 0.5. The further half second goes past the
    // end.
    t.StepSeconds(0.25);
    EXPECT_NEAR(Alpha("level"), 0.5, 0.05);
    EXPECT_TRUE(Get("level").CG()->BlocksRaycasts()) << "still visible while it fades";
    t.StepSeconds(0.5);
    EXPECT_EQ(Alpha("level"), 0);
    EXPECT_FALSE(Get("level").CG()->Interactable());
    EXPECT_EQ(hides, 3);
}

/// The popup service over two templates that close with the back key.
struct ScreensWithPopups : ScreensTest {
    UI::PopupsManager* popups = nullptr;
    ScreensWithPopups() {
        // The config and the popup template are in place before the service is created. The
        // template is inactive, so it is not visible until it is opened.
        t.files.Put("assets/ServiceConfigs/PopupsManager.json", "{}");
        t.files.Put("assets/Popups/Settings.json",
                    R"({ "active": false, "components": [{ "type": "Canvas" }, { "type": "Popup" }] })");
        popups = Object::Create("Popups")->AddComponent<UI::PopupsManager>();
    }
    // A failed ASSERT here leaves only this helper, and the calling test goes on.
    void Open() {
        popups->ShowPopupAsync(POPUP::Settings, UI::PopupShow::STACK);
        t.Step(2);
        ASSERT_TRUE(popups->IsPopupShowing());
    }
};

TEST_F(ScreensWithPopups, TheBackKeyClosesAPopupFirstThenGoesBackThenQuits) {
    t.Step();
    manager->Show(SCREEN::level);
    Open();
    Press();
    EXPECT_FALSE(popups->IsPopupShowing());
    EXPECT_EQ(manager->CurrentScreenId(), "level") << "the press that closed the last popup goes no further";
    EXPECT_FALSE(t.app->QuitRequested());

    // Another key must do nothing, which shows that the next move comes from the back key alone.
    Press(platform::KeyEvent::Key::Other);
    EXPECT_EQ(manager->CurrentScreenId(), "level");
    Press();
    EXPECT_EQ(manager->CurrentScreenId(), "main");
    EXPECT_FALSE(t.app->QuitRequested());

    Open();
    Press();
    EXPECT_FALSE(t.app->QuitRequested()) << "on the home screen too, closing the popup is all";
    Press();
    EXPECT_TRUE(t.app->QuitRequested());
}

TEST_F(ScreensWithPopups, APopupThatTakesThePressBeforeTheManagerRunsStillKeepsIt) {
    // A manager made after the popup runs its frame after the popup's, when the popup has closed.
    Object::Destroy(root);
    // The fixture's manager goes with root, so from here on only second may be used.
    t.Step();
    Open();
    Object* late = Object::Create("Late screens");
    auto* second = late->AddComponent<ScreenManager>();
    for (const char* id : {"main", "level"}) {
        auto* screen = Object::Create(id, late)->AddComponent<Screen>();
        screen->id = id;
        second->screens.emplace_back(screen);
    }
    t.Step();
    second->Show(SCREEN::level);
    // The popup has closed by the time second looks, so asking whether one is showing is not
    // enough. The press must still count as used, or level would give way to main.
    Press();
    EXPECT_FALSE(popups->IsPopupShowing());
    EXPECT_EQ(second->CurrentScreenId(), "level");
}

TEST_F(ScreensTest, TheBackButtonFadesWithTheHomeScreenAndTheOpenButtonShows) {
    Object* back = Object::Create("Back", root);
    back->AddComponent<engine::Image>();
    back->AddComponent<engine::CanvasGroup>();
    auto* backButton = back->AddComponent<ScreenBackButton>();
    Object* open = Object::Create("Open map", root);
    open->AddComponent<engine::Image>();
    open->AddComponent<engine::Button>();
    open->AddComponent<Popups::ButtonOpenScreen>()->ScreenUniqueID = SCREEN::level;
    auto* backButtonUi = back->AddComponent<engine::Button>();
    t.Step();
    EXPECT_EQ(backButton->CanvasGroup()->Alpha(), 0);

    // Runs the click handlers directly, without pointer input.
    open->GetComponent<engine::Button>()->OnClick().Run();
    EXPECT_EQ(manager->CurrentScreenId(), "level");
    t.StepSeconds(1);
    EXPECT_EQ(backButton->CanvasGroup()->Alpha(), 1);
    manager->Show(SCREEN::game);
    t.StepSeconds(1);
    EXPECT_EQ(backButton->CanvasGroup()->Alpha(), 1) << "between two screens away from home it stays";

    // The stack holds main and level, so the button returns to level and not to the home screen.
    backButtonUi->OnClick().Run();
    EXPECT_EQ(manager->CurrentScreenId(), "level");
    manager->Home();
    t.StepSeconds(1);
    EXPECT_EQ(backButton->CanvasGroup()->Alpha(), 0);
}

}  // namespace
}  // namespace Vexmoor::Words::Testing
