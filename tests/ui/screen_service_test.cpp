/*
 * Drives a ScreenService through a small app whose screens are JSON documents written into the
 * test file store. SetUp writes those documents before creating the service and then attaches two
 * listeners that log screen names. The tests show and close screens, step the app so that loading
 * and animations can progress, and compare the logs, the history and the live objects. A screen's
 * outcome depends on how far the app was stepped, so the step lengths are part of each
 * expectation.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/ui/canvas.h"
#include "tests/ui/ui_app.h"
#include "ui/screens/screen_service.h"

namespace {

using engine::Object;
using Vexmoor::SCREEN;
using Vexmoor::UI::Screen;
using Vexmoor::UI::ScreenService;

/// Remembers the data it was last shown with.
class RememberingContent : public Vexmoor::UI::Content {
public:
    std::string shown;
    void Show(const std::any& data) override {
        // The pointer form of any_cast gives null when the data is empty or of another type, so
        // both cases are recorded as an empty string instead of throwing.
        const auto* text = std::any_cast<std::string>(&data);
        shown = text ? *text : "";
    }
    static void Describe(engine::TypeBuilder<RememberingContent>& b) { b.Base<Vexmoor::UI::Content>(); }
};

/// The screen service over three screens: "main" stays on the scene when it closes, "game" and
/// "level" are destroyed, and "level" has no animations.
struct ScreenServiceTest : ::testing::Test {
    uitest::UiApp ui;
    test::TestApp& t = ui.t;
    ScreenService* service = nullptr;
    uitest::FakeAnalytics* analytics = nullptr;
    std::vector<std::string> shows, showed;
    // Both listener subscriptions are tied to this. Declared last, it is destroyed first, while
    // the vectors the listeners write to still exist.
    base::Lifetime owner;

    void SetUp() override {
        t.app->Types().Register<RememberingContent>();
        // Builds one screen document; the Animator entry is spliced in only for animated screens,
        // and the object starts inactive.
        const auto screen = [](const char* name, bool stays, bool animated) {
            return std::string(R"({ "name": ")") + name + R"(", "active": false, "components": [
                { "type": "CanvasScaler" }, { "type": "Canvas" }, { "type": "CanvasGroup" },)" +
                   (animated ? R"({ "type": "Animator", "controller": "animations/screen", "updateMode": "Unscaled" },)"
                             : "") +
                   R"({ "type": "RememberingContent" },
                { "type": "Vexmoor.UI.Screen", "_content": "", "_alwaysStayOnScene": )" +
                   (stays ? "true" : "false") + "}] }";
        };
        t.files.Put("assets/Screens/main.json", screen("main", true, true));
        t.files.Put("assets/Screens/game.json", screen("game", false, true));
        t.files.Put("assets/Screens/level.json", screen("level", false, false));
        analytics = Object::Create("Analytics")->AddComponent<uitest::FakeAnalytics>();
        service = Object::Create("Screens")->AddComponent<ScreenService>();
        t.Step();
        service->AddScreenShowListener(owner, [this](std::optional<SCREEN> s) { shows.push_back(Name(s)); });
        service->AddScreenShowedListener(owner, [this](std::optional<SCREEN> s) { showed.push_back(Name(s)); });
    }

    static std::string Name(std::optional<SCREEN> s) { return s ? Vexmoor::ToString(*s) : "none"; }
    // Passes the data on as a std::string, the type RememberingContent casts to, then steps long
    // enough for a show or hide animation to end. Returns null when the screen could not be
    // loaded.
    Screen* Show(SCREEN type, std::string data = "") {
        service->ShowScreenAsync(type, std::move(data));
        t.StepSeconds(0.6);
        return service->LoadedScreen(type);
    }
    static std::string ShownData(Screen& screen) { return screen.GetComponent<RememberingContent>()->shown; }
    static int Order(Screen& screen) { return screen.GetComponent<engine::Canvas>()->SortingOrder(); }
    // Only the press is processed here; the release waits in the queue for the next step, so
    // checks after this see the state one frame after the press.
    void Back() {
        t.input.queued.push_back(platform::KeyEvent{platform::KeyEvent::Key::Back, true});
        t.Step();
        t.input.queued.push_back(platform::KeyEvent{platform::KeyEvent::Key::Back, false});
    }
};

TEST_F(ScreenServiceTest, BackToAScreenThatStaysShowsItAtOnceWithItsDataWhileTheOtherFades) {
    engine::Ref<Screen> main = Show(SCREEN::main, "hello");
    ASSERT_TRUE(main);
    EXPECT_EQ(main->GetObject().Parent(), &service->GetObject());
    EXPECT_EQ(showed, std::vector<std::string>{"main"});
    // Shown again without data, yet main keeps "hello", as the check after going back confirms.
    Show(SCREEN::main);  // already current: nothing happens
    EXPECT_TRUE(t.log.Contains("ScreenService: main already showed and active!"));
    EXPECT_EQ(service->History().size(), 1u);

    engine::Ref<Screen> game = Show(SCREEN::game);
    ASSERT_TRUE(game);
    EXPECT_FALSE(main->GetObject().ActiveSelf()) << "hidden once the new screen has opened";
    EXPECT_EQ(service->LoadedScreen(SCREEN::main), main.Get()) << "kept, since it stays on the scene";
    EXPECT_EQ(Order(*game), 1);
    EXPECT_EQ(Order(*main), 0);

    Back();
    EXPECT_TRUE(main->IsShowing) << "back at once, before the other's hide animation ends";
    EXPECT_TRUE(main->GetObject().ActiveSelf());
    EXPECT_EQ(ShownData(*main), "hello");
    // Going forward put game at 1 over main at 0. Going back gives main 1 and game 2, so the
    // fading screen stays above the one it uncovers.
    EXPECT_EQ(Order(*main), 1);
    EXPECT_EQ(Order(*game), 2);
    EXPECT_EQ(&game->GetObject(), game->GetObject().Parent()->Child(game->GetObject().Parent()->ChildCount() - 1));
    EXPECT_TRUE(game);
    t.StepSeconds(0.6);
    EXPECT_FALSE(game);
    EXPECT_EQ(service->LoadedScreen(SCREEN::game), nullptr);
    EXPECT_EQ(service->History().size(), 1u);
    // Three entries, not four: the repeated show of the current screen raised no event.
    EXPECT_EQ(shows, (std::vector<std::string>{"main", "game", "main"}));
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"vx_screen_opened:main", "vx_screen_opened:game",
                                                           "vx_screen_opened:main"}));

    Back();  // the first screen is never closed
    EXPECT_TRUE(t.log.Contains("ScreenService: can't close last screen in the app"));
    EXPECT_TRUE(main->IsShowing);
}

TEST_F(ScreenServiceTest, BackToAScreenThatWasDestroyedLoadsItAgainInItsIdleState) {
    engine::Ref<Screen> first = Show(SCREEN::game, "first");
    Show(SCREEN::main);
    EXPECT_FALSE(first) << "destroyed once the next screen opened";
    service->CloseCurrentScreen();
    // A few frames are enough here, without the 0.6 seconds Show steps, because the reloaded
    // screen does not play its opening.
    t.Step(3);
    engine::Ref<Screen> again = service->LoadedScreen(SCREEN::game);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->IsShowing);
    EXPECT_EQ(ShownData(*again), "first");
    EXPECT_EQ(showed.back(), "game");
    EXPECT_EQ(service->History().size(), 1u);
}

TEST_F(ScreenServiceTest, AScreenWithoutAnimationsOpensOnlyWhenItComesBack) {
    Show(SCREEN::main);
    engine::Ref<Screen> level = Show(SCREEN::level);
    ASSERT_TRUE(level);
    EXPECT_TRUE(level->IsShowing);
    EXPECT_EQ(showed, std::vector<std::string>{"main"}) << "no show animation ends its opening";
    engine::Ref<Screen> main = service->LoadedScreen(SCREEN::main);
    // The previous screen is hidden only once the new one has opened, and level never reports
    // that, so main stays active beneath it.
    EXPECT_TRUE(main->GetObject().ActiveSelf());
    service->CloseCurrentScreen();
    EXPECT_FALSE(level) << "without a hide animation it goes at once";
    t.Step();
    EXPECT_EQ(service->Current(), main.Get());
}

TEST_F(ScreenServiceTest, AScreenThatCannotLoadLeavesTheHistoryAsItWas) {
    Show(SCREEN::main);
    // A valid screen value for which SetUp stored no document, so the load itself fails.
    Show(SCREEN::trophyRoad);
    EXPECT_TRUE(t.log.Contains("Screens from address Screens/trophyRoad can't be loaded"));
    EXPECT_TRUE(t.log.Contains("ScreenService: Try to show null screen!"));
    EXPECT_EQ(service->History().size(), 1u);
    EXPECT_EQ(Name(service->Current()->GetScreenUniqueID()), "main");
}

}  // namespace
