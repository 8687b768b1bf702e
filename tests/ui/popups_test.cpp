/*
 * Exercises the popup service end to end: loading a template, stacking it, hiding and restoring
 * the popups below, and fading a closed one out before it is destroyed. The fixture creates the
 * service with a configuration record and a set of templates, and counts two of its events. Tests
 * open popups through the asynchronous or the immediate call, close them from the service, the
 * popup, the back key or the overlay, and step frames in between. They then compare the service's
 * state, its events and the analytics reports, which follow different rules.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/assets/assets.h"
#include "engine/core/time.h"
#include "engine/localisation/localisation.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/localisation/localisation_manager.h"
#include "framework/services/service_locator.h"
#include "tests/ui/ui_app.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup_overlay.h"
#include "ui/popups/popups_manager.h"

namespace {

using Vexmoor::POPUP;
using Vexmoor::UI::MessagePopup;
using Vexmoor::UI::Popup;
using Vexmoor::UI::PopupsManager;
using Vexmoor::UI::PopupShow;

// A popup with the shipped show and hide animations, and one without an animator.
constexpr const char* kAnimated = R"({ "active": false,
  "components": [{ "type": "Canvas", "sortingOrder": 100 }, { "type": "CanvasGroup" },
                 { "type": "Animator", "controller": "animations/popup", "updateMode": "Unscaled" },
                 { "type": "Popup", "PopupUniqueID": "PurchaseSuccess" }],
  "children": [{ "name": "Panel", "components": [{ "type": "Image" }] }] })";
// Has no id of its own, so an id reported by a popup made from it comes from the request that
// opened it.
constexpr const char* kPlain = R"({ "active": false,
  "components": [{ "type": "Canvas", "sortingOrder": 100 }, { "type": "Popup" }] })";

struct PopupsTest : ::testing::Test {
    uitest::UiApp ui;
    test::TestApp& t = ui.t;
    PopupsManager* service = nullptr;
    uitest::FakeAnalytics* analytics = nullptr;
    // Counts each time a popup comes to the front, including one that returns when the popup above
    // it closes, so it can exceed the number of openings reported to analytics.
    int opened = 0;
    int allClosed = 0;

    // `record` is the service's configuration. It and the templates are in place before the
    // service is created, since the service loads itself during the step below; a derived fixture
    // passes its own record for that reason.
    explicit PopupsTest(const std::string& record = "{}") {
        t.app->Types().Register<uitest::FakeAnalytics>();
        t.files.Put("assets/ServiceConfigs/PopupsManager.json", record);
        t.files.Put("assets/Popups/PurchaseSuccess.json", kAnimated);
        t.files.Put("assets/Popups/PurchaseFailed.json", kPlain);
        t.files.Put("assets/Popups/Vip.json", kAnimated);
        analytics = engine::Object::Create("Analytics")->AddComponent<uitest::FakeAnalytics>();
        engine::Object* holder = engine::Object::Create("Popups");
        service = holder->AddComponent<PopupsManager>();
        t.Step();  // binds and loads itself
        service->PopupOpenedEvent.Subscribe(analytics, [this] { ++opened; });
        service->PopupsAllClosedEvent.Subscribe(analytics, [this] { ++allClosed; });
    }

    // Requests a popup and steps two frames, enough for it to load and come to the front. The
    // result is whatever popup is in front then, so it is an older one, or null, if the request
    // failed or was refused.
    Popup* Open(POPUP id, PopupShow mode = PopupShow::STACK) {
        service->ShowPopupAsync(id, mode);
        t.Step(2);
        return service->GetCurrentPopup();
    }
    void Back() {
        // Press and release go into separate frames, so that the next call is a new press and not
        // a key still held down.
        t.input.queued.push_back(platform::KeyEvent{platform::KeyEvent::Key::Back, true});
        t.Step();
        t.input.queued.push_back(platform::KeyEvent{platform::KeyEvent::Key::Back, false});
        t.Step();
    }
    // Longer than the popup's show or hide animation, so a closed popup is gone afterwards.
    void FinishAnimations() { t.StepSeconds(0.5); }
};

TEST_F(PopupsTest, StackedPopupsComeBackInTurnAndTheLastCloseRaisesAllClosedOnce) {
    // These references turn false when the popup is destroyed, which separates closed and fading
    // from gone.
    engine::Ref<Popup> lower = Open(POPUP::PurchaseSuccess);
    engine::Ref<Popup> upper = Open(POPUP::Vip);
    ASSERT_TRUE(lower && upper);
    EXPECT_EQ(lower->GetObject().Name(), "PurchaseSuccess");
    EXPECT_EQ(&lower->GetObject().Parent()->GetComponent<PopupsManager>()->GetObject(), &service->GetObject());
    // The covered popup is deactivated but still counts as open, which is why the count is 2 while
    // `IsPopupShowing` is false for it.
    EXPECT_FALSE(lower->GetObject().ActiveSelf());
    EXPECT_EQ(service->GetOpenPopupsCount(), 2);
    EXPECT_FALSE(service->IsPopupShowing(POPUP::PurchaseSuccess));  // hidden
    EXPECT_TRUE(service->IsPopupShowing(POPUP::Vip));

    service->CloseCurrentPopup();
    EXPECT_EQ(service->GetCurrentPopup(), lower.Get());  // back at once, while the upper one fades
    EXPECT_TRUE(lower->IsShowing());
    EXPECT_TRUE(upper);
    // Two openings and one return to the front.
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(analytics->Count("vx_popup_opened:PurchaseSuccess"), 1);  // coming back is not an opening
    FinishAnimations();
    EXPECT_FALSE(upper);
    EXPECT_EQ(allClosed, 0);

    service->CloseCurrentPopup();
    FinishAnimations();
    EXPECT_FALSE(lower);
    EXPECT_EQ(allClosed, 1);
    EXPECT_EQ(service->GetOpenPopupsCount(), 0);
    // The order of reports follows the closing calls, not the ends of the fades.
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"vx_popup_opened:PurchaseSuccess", "vx_popup_opened:Vip",
                                                           "vx_popup_closed:Vip", "vx_popup_closed:PurchaseSuccess"}));
    // The service remembers that a popup was shown even after it has been destroyed.
    EXPECT_TRUE(service->IsPopupWasShowed(POPUP::Vip));
    EXPECT_FALSE(service->IsPopupWasShowed(POPUP::Message));
}

TEST_F(PopupsTest, OneBackPressClosesOnePopupEvenDuringAHideAnimation) {
    engine::Ref<Popup> lower = Open(POPUP::PurchaseSuccess);
    engine::Ref<Popup> upper = Open(POPUP::Vip);
    Back();
    EXPECT_FALSE(upper->IsShowing());
    EXPECT_TRUE(lower->IsShowing());  // it came back in front in the same frame, and kept its place
    EXPECT_TRUE(upper);               // still fading out
    Back();                           // during the upper one's hide animation
    EXPECT_FALSE(lower->IsShowing());
    // All closed is raised when the last open popup is told to close, without waiting for either
    // fade to finish.
    EXPECT_EQ(allClosed, 1);
    Back();  // nothing is left in front; both are still fading
    FinishAnimations();
    EXPECT_FALSE(lower);
    EXPECT_FALSE(upper);
    EXPECT_EQ(allClosed, 1);
    EXPECT_EQ(analytics->Count("vx_popup_closed:Vip"), 1);
    EXPECT_EQ(analytics->Count("vx_popup_closed:PurchaseSuccess"), 1);
    EXPECT_EQ(t.log.Count(base::LogLevel::Error), 0);
}

TEST_F(PopupsTest, ASecondCloseOfAClosingPopupEndsItWithoutASecondReport) {
    engine::Ref<Popup> popup = Open(POPUP::PurchaseSuccess);
    int closedEvents = 0;
    popup->PopupClosedEvent.Subscribe(analytics, [&](Popup*) { ++closedEvents; });
    // The first close starts the fade and reports it. The second arrives while the popup still
    // exists, so it must end the popup without raising the event or the all closed count again.
    popup->Close();
    EXPECT_TRUE(popup);
    popup->Close();
    t.Step();
    EXPECT_FALSE(popup);  // cut short
    EXPECT_EQ(closedEvents, 1);
    EXPECT_EQ(allClosed, 1);
}

TEST_F(PopupsTest, APopupClosedBeforeItsShowAnimationBeganIsGoneAndBlocksNothing) {
    service->ShowPopupAsync(POPUP::PurchaseSuccess, PopupShow::STACK);
    // One step and not two: the popup is already in front, but its show animation has yet to move.
    t.Step();
    engine::Ref<Popup> popup = service->GetCurrentPopup();
    ASSERT_TRUE(popup);
    popup->Close();  // a tap in the frame it appeared, before its animator moved
    FinishAnimations();
    EXPECT_FALSE(popup) << "an invisible popup would take every touch meant for the game";
    EXPECT_EQ(allClosed, 1);
}

TEST_F(PopupsTest, TheOverlayDimsBehindPopupsAndItsPressClosesOnlyTheActiveOne) {
    // The overlay template is not among those the fixture writes. It is placed under the service's
    // object, next to the popups it dims behind.
    engine::Object* overlayObject = engine::Assets::Current().Instantiate("Popups/Overlay", &service->GetObject());
    ASSERT_NE(overlayObject, nullptr);
    auto* dim = overlayObject->Find("Dim")->GetComponent<engine::Image>();
    t.Step();
    EXPECT_FALSE(dim->Enabled());
    engine::Ref<Popup> lower = Open(POPUP::PurchaseSuccess);
    engine::Ref<Popup> upper = Open(POPUP::Vip);
    EXPECT_TRUE(dim->Enabled());
    t.Tap({20, 20});  // a corner: only the overlay is there
    EXPECT_FALSE(upper->IsShowing());
    EXPECT_TRUE(lower->IsShowing());  // it was hidden when the press came
    t.Tap({20, 20});                  // closes the one in front, not the fading one again
    EXPECT_FALSE(lower->IsShowing());
    EXPECT_EQ(allClosed, 1);
    // The dimming follows the open popups and not those still fading, so it is off before the
    // animations finish.
    EXPECT_FALSE(dim->Enabled());
    FinishAnimations();
    EXPECT_EQ(allClosed, 1);
    EXPECT_EQ(analytics->Count("vx_popup_closed:Vip"), 1);
    EXPECT_EQ(t.log.Count(base::LogLevel::Error), 0);  // the shipped overlay and its animation read cleanly
}

TEST_F(PopupsTest, DontShowIfOthersShowingDropsTheNewPopupAfterItsCallback) {
    int callbacks = 0;
    const auto count = [&](Popup&) { ++callbacks; };
    // Nothing is open yet, so this request is shown like any other despite its mode.
    service->ShowPopupAsync<Popup>(POPUP::PurchaseFailed, PopupShow::DONT_SHOW_IF_OTHERS_SHOWING, count);
    t.Step(2);
    Popup* first = service->GetCurrentPopup();
    ASSERT_NE(first, nullptr);
    service->ShowPopupAsync<Popup>(POPUP::Vip, PopupShow::DONT_SHOW_IF_OTHERS_SHOWING, count);
    t.Step(2);
    // The callback ran for the refused popup too, because the refusal comes after the template has
    // been loaded and handed over.
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(service->GetCurrentPopup(), first);
    EXPECT_EQ(service->GetOpenPopupsCount(), 1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(analytics->Count("vx_popup_opened:Vip"), 0);
    EXPECT_EQ(service->GetObject().ChildCount(), 1u);  // the refused one is gone
}

// Replacing skips the hide animation and keeps the service from being seen as empty in between:
// the old close is reported to analytics, but all closed is not raised.
TEST_F(PopupsTest, ReplaceCurrentClosesTheOldOneAtOnceWithoutAllClosed) {
    engine::Ref<Popup> old = Open(POPUP::PurchaseSuccess);
    Popup* replacement = Open(POPUP::Vip, PopupShow::REPLACE_CURRENT);
    EXPECT_FALSE(old);  // no hide animation
    EXPECT_EQ(service->GetCurrentPopup(), replacement);
    EXPECT_EQ(service->GetOpenPopupsCount(), 1);
    EXPECT_EQ(allClosed, 0);
    EXPECT_EQ(analytics->Count("vx_popup_closed:PurchaseSuccess"), 1);
}

TEST_F(PopupsTest, ClosingAHiddenPopupOrDestroyingItLeavesTheFrontAlone) {
    engine::Ref<Popup> bottom = Open(POPUP::PurchaseFailed);
    engine::Ref<Popup> middle = Open(POPUP::PurchaseSuccess);
    Popup* top = Open(POPUP::Vip);
    // The popup in the middle of the stack leaves without bringing another forward, so the count
    // falls from 3 to 2 and the front stays.
    middle->Close();  // hidden: closed at once
    t.Step();
    EXPECT_FALSE(middle);
    EXPECT_EQ(service->GetCurrentPopup(), top);
    EXPECT_EQ(service->GetOpenPopupsCount(), 2);
    // The service has to notice this by itself. If the destroyed popup stayed in the stack,
    // closing the top one would try to return to it and all closed would not be raised.
    engine::Object::Destroy(&bottom->GetObject());  // by other code, without a close
    t.Step();
    EXPECT_EQ(service->GetOpenPopupsCount(), 1);
    service->CloseCurrentPopup();
    EXPECT_EQ(service->GetCurrentPopup(), nullptr);
    EXPECT_EQ(allClosed, 1);
}

TEST_F(PopupsTest, CloseAllDestroysEverythingAndRaisesAllClosedOnce) {
    engine::Ref<Popup> a = Open(POPUP::PurchaseSuccess);
    engine::Ref<Popup> b = Open(POPUP::Vip);
    // Closes without fades and without a closed report for each popup, but all closed is still
    // raised, once for the whole stack.
    service->CloseAllPopups();
    t.Step();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(allClosed, 1);
    EXPECT_EQ(analytics->Count("vx_popup_closed:Vip"), 0);
    EXPECT_EQ(service->GetOpenPopupsCount(), 0);
}

TEST_F(PopupsTest, TheSynchronousPathShowsFromTheTemplatesAndFallsBackToTheListedOnes) {
    // The popup is returned by the call itself and is in front at once, with no frame stepped.
    Popup* shown = service->ShowPopup(POPUP::PurchaseFailed, PopupShow::STACK, std::string("data"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetPopupUniqueID(), POPUP::PurchaseFailed);
    EXPECT_EQ(service->GetCurrentPopup(), shown);
    // Asking for the front popup as a class it does not have throws; it does not return null.
    EXPECT_THROW(service->GetCurrentPopup<MessagePopup>(), std::logic_error);

    // No "Popups/Shop": the fallback list has a template whose authored id is Shop.
    t.files.Put("assets/Extra/ShopPopup.json",
                R"({ "active": false, "components": [{ "type": "Popup", "PopupUniqueID": "Shop" }] })");
    // Fills the service's fallback list by field name after it has loaded. A template from the
    // list is matched by the id written in it, so its file name need not resemble the id.
    engine::SetFieldByName(service->Type(), service, "basePopups", base::Json::Parse(R"(["Extra/ShopPopup"])").value());
    Popup* shop = service->ShowPopup(POPUP::Shop, PopupShow::STACK);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->GetObject().Name(), "ShopPopup");
    EXPECT_TRUE(t.log.Contains("Popups/Shop is missing from the built-in resources"));
    // Clears the lines about Shop, so that the checks below can only be met by the Settings
    // request.
    t.log.Clear();
    // Settings has neither a template at its address nor a match in the fallback list. The result
    // is null, both steps log, and the popup in front stays as it was.
    EXPECT_EQ(service->ShowPopup(POPUP::Settings, PopupShow::STACK), nullptr);
    EXPECT_TRUE(t.log.Contains("PopupManager popup not founded: Settings"));
    EXPECT_TRUE(t.log.Contains("PopupManager: Try to show null popup!"));
    EXPECT_EQ(service->GetCurrentPopup(), shop);
}

TEST_F(PopupsTest, AFailedAsynchronousLoadOnlyLogs) {
    service->ShowPopupAsync(POPUP::Settings, PopupShow::STACK);
    t.Step(2);
    EXPECT_TRUE(t.log.Contains("PopupManager: failed to load popup Popups/Settings"));
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(service->GetOpenPopupsCount(), 0);
    // A template of another class than the one asked for is refused before its callback.
    bool called = false;
    // The plain template carries a `Popup`, which is not a `MessagePopup`. It is neither shown nor
    // handed to the callback, so a callback can rely on the type it asked for.
    service->ShowPopupAsync<MessagePopup>(POPUP::PurchaseFailed, PopupShow::STACK, [&](MessagePopup&) { called = true; });
    t.Step(2);
    EXPECT_FALSE(called);
    EXPECT_EQ(opened, 0);
}

/// A popup that keeps the data it was shown with.
class DataContent : public Vexmoor::UI::Content {
public:
    Vexmoor::UI::PopupParams received;
    int shows = 0;
    void Show(const std::any& data) override {
        // Throws `std::bad_any_cast` if the data is of another type, so this also checks that
        // content is given the array form and not the bare value.
        received = std::any_cast<Vexmoor::UI::PopupParams>(data);
        ++shows;
    }
    static void Describe(engine::TypeBuilder<DataContent>& b) { b.Base<Vexmoor::UI::Content>(); }
};

TEST_F(PopupsTest, DataReachesTheContentAsAnArrayOnce) {
    // The type has to be registered before the template that names it is loaded.
    t.app->Types().Register<DataContent>();
    t.files.Put("assets/Popups/Shop.json", R"({ "active": false,
        "components": [{ "type": "DataContent" }, { "type": "Popup", "_content": "" }] })");
    Popup* single = Open(POPUP::Shop);
    auto* content = single->GetComponent<DataContent>();
    // A request without data still gives the content an array, of one element that holds no value,
    // so content can read the first element in either case.
    ASSERT_EQ(content->received.size(), 1u);
    EXPECT_FALSE(content->received[0].has_value());  // no data: one empty element
    service->ShowPopupAsync(POPUP::Shop, PopupShow::STACK, Vexmoor::UI::PopupParams{1, std::string("two")});
    t.Step(2);
    auto* second = service->GetCurrentPopup()->GetComponent<DataContent>();
    ASSERT_EQ(second->received.size(), 2u);
    EXPECT_EQ(std::any_cast<std::string>(second->received[1]), "two");
    service->CloseCurrentPopup();
    // The first popup returned to the front after the second closed, and its content was not shown
    // a second time.
    EXPECT_EQ(content->shows, 1);  // coming back passes nothing again
}

// Two entries name the same popup; the first one wins, so Settings leads to Custom and the second
// entry has no effect.
struct OverridesTest : PopupsTest {
    OverridesTest()
        : PopupsTest(R"({ "ControlTimeScale": true,
                          "PopupTemplateOverrides": [{ "PopupType": "Settings", "StringValue": "Custom" },
                                                     { "PopupType": "Settings", "StringValue": "Ignored" }] })") {
        // The base fixture has already created and loaded the service by now. That is early
        // enough, as a template is read when its popup is requested.
        t.files.Put("assets/Popups/Custom.json", kPlain);
    }
};

TEST_F(OverridesTest, AnOverrideServesBothPathsAndTheTimeScaleFollowsThePopups) {
    EXPECT_EQ(service->PopupAddress(POPUP::Settings), "Popups/Custom");
    Popup* async = Open(POPUP::Settings);
    ASSERT_NE(async, nullptr);
    EXPECT_EQ(async->GetObject().Name(), "Settings");  // named after the id
    // The open popup freezes game time. The popup's templates with animations run theirs unscaled
    // for this reason, or a fade would never end.
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    Popup* sync = service->ShowPopup(POPUP::Settings, PopupShow::STACK);
    ASSERT_NE(sync, nullptr);
    EXPECT_EQ(sync->GetObject().Name(), "Custom");  // named after the template
    // Two popups were opened, so the first close must leave the scale at 0 and the second must
    // bring it back to 1.
    service->CloseCurrentPopup();
    EXPECT_EQ(engine::Time::TimeScale(), 0);  // one is still open
    service->CloseCurrentPopup();
    EXPECT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(PopupsTest, WithoutControlTimeScaleTimeRunsOn) {
    Open(POPUP::PurchaseFailed);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(PopupsTest, TheShippedMessagePopupShowsItsTextsAndItsAcceptButtonClosesTheFrontPopup) {
    engine::Object::Create("Localisation")->AddComponent<Vexmoor::LocalisationManager>();
    // Supplies the words for the keys "t" and "d", so the labels can be told apart from the raw
    // keys passed to `Init`.
    engine::Localisation::LoadTable("English", R"({"t": "Saved", "d": "Your words are kept."})");
    bool accepted = false;
    // The callback gets the popup already as a `MessagePopup` and sets its texts and accept
    // action.
    service->ShowPopupAsync<MessagePopup>(POPUP::Message, PopupShow::STACK, [&](MessagePopup& popup) {
        popup.Init("t", "d", [&] { accepted = true; });
    });
    t.Step(2);
    auto* message = service->GetCurrentPopup<MessagePopup>();
    ASSERT_NE(message, nullptr);
    const auto text = [&](const char* path) {
        return message->GetObject().Find(path)->GetComponent<engine::Text>()->GetText();
    };
    EXPECT_EQ(text("Panel/Title"), "Saved");
    EXPECT_EQ(text("Panel/Description"), "Your words are kept.");
    FinishAnimations();
    message->GetObject().Find("Panel/Accept")->GetComponent<engine::Button>()->Press();
    // One press runs the given action and closes the popup. All closed is counted before the fade,
    // and the object is destroyed after it.
    EXPECT_TRUE(accepted);
    EXPECT_EQ(allClosed, 1);
    FinishAnimations();
    EXPECT_EQ(service->GetObject().ChildCount(), 0u);
    EXPECT_EQ(t.log.Count(base::LogLevel::Error), 0);
}

TEST_F(PopupsTest, AClosingPopupsButtonsDoNotActAgainWhileItFades) {
    // The shipped message popup has a canvas group of its own; the other popup is given one.
    constexpr const char* kWithoutGroup = R"({ "active": false,
      "components": [{ "type": "Canvas", "sortingOrder": 100 },
                     { "type": "Animator", "controller": "animations/popup", "updateMode": "Unscaled" },
                     { "type": "Popup", "PopupUniqueID": "PurchaseFailed" }],
      "children": [{ "name": "Panel", "components": [{ "type": "Image" }],
                     "children": [{ "name": "Accept", "components": [{ "type": "Image" }, { "type": "Button" }] }] }] })";
    // Replaces the template the fixture wrote for this id; it takes effect because no popup of
    // this id has been loaded yet.
    t.files.Put("assets/Popups/PurchaseFailed.json", kWithoutGroup);
    engine::Object::Create("Localisation")->AddComponent<Vexmoor::LocalisationManager>();
    for (const POPUP id : {POPUP::Message, POPUP::PurchaseFailed}) {
        int acted = 0;
        // Declared outside the branches because the listener added below refers to it and runs
        // later, when the button is pressed.
        engine::Ref<Popup> popup;
        if (id == POPUP::Message) {
            service->ShowPopupAsync<MessagePopup>(id, PopupShow::STACK,
                                                  [&](MessagePopup& p) { p.Init("t", "d", [&] { ++acted; }); });
            t.Step(2);
            popup = service->GetCurrentPopup();
        } else {
            popup = Open(id);
        }
        ASSERT_TRUE(popup) << ToString(id);
        auto* accept = popup->GetObject().Find("Panel/Accept")->GetComponent<engine::Button>();
        // The message popup's accept button closes it already. The other popup's button has no
        // action, so one is added that counts and closes in the same way.
        if (id != POPUP::Message) {
            accept->AddListener(analytics->GetLifetime(), [&] {
                ++acted;
                popup->Close();
            });
        }
        FinishAnimations();
        accept->Press();
        // The first press closed the popup, but it has to exist still for a second press to mean
        // anything.
        ASSERT_TRUE(popup) << ToString(id) << ": still fading";
        accept->Press();  // the second tap of a double tap
        EXPECT_EQ(acted, 1) << ToString(id);
        // A second close during the fade would destroy the popup early, so its survival shows that
        // the press never reached the close.
        EXPECT_TRUE(popup) << ToString(id) << ": the second tap does not cut the fade short";
        FinishAnimations();
        EXPECT_FALSE(popup) << ToString(id);
    }
    // One for each of the two popups, with none added by the second presses.
    EXPECT_EQ(allClosed, 2);
}

TEST_F(PopupsTest, TheShippedPurchasePopupsTakeTheirTextsFromTheirDataAndCloseOnAccept) {
    engine::Object::Create("Localisation")->AddComponent<Vexmoor::LocalisationManager>();
    engine::Localisation::LoadTable("English", R"({"ok_t": "Thank you!", "ok_d": "Ready.", "no_t": "Not made", "no_d": "Try again."})");
    // The shipped templates in place of the fixture's plain ones.
    for (const char* name : {"PurchaseSuccess", "PurchaseFailed"}) {
        // Reads the templates from the source tree and stores them under the addresses the fixture
        // used, before either popup is requested.
        std::ifstream in(std::string(GLYPHWEAVE_SOURCE_ASSETS) + "/Popups/" + name + ".json");
        std::stringstream shipped;
        shipped << in.rdbuf();
        t.files.Put(std::string("assets/Popups/") + name + ".json", shipped.str());
    }
    struct Case {
        POPUP id;
        std::string title, description, shownTitle, shownDescription;
    };
    const Case cases[] = {{POPUP::PurchaseSuccess, "ok_t", "ok_d", "Thank you!", "Ready."},
                          {POPUP::PurchaseFailed, "no_t", "no_d", "Not made", "Try again."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Vexmoor::ToString(c.id));
        // The texts travel as localisation keys in the data, title first and description second,
        // and no callback sets them. "ok_t" must come out as "Thank you!".
        service->ShowPopupAsync(c.id, PopupShow::STACK, Vexmoor::UI::PopupParams{c.title, c.description});
        t.Step(2);
        // Both purchase popups have to be of the `MessagePopup` class for this typed call, which
        // throws on another class.
        auto* message = service->GetCurrentPopup<MessagePopup>();
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->GetPopupUniqueID(), c.id);
        const auto text = [&](const char* path) {
            return message->GetObject().Find(path)->GetComponent<engine::Text>()->GetText();
        };
        EXPECT_EQ(text("Panel/Title"), c.shownTitle);
        EXPECT_EQ(text("Panel/Description"), c.shownDescription);
        FinishAnimations();
        message->GetObject().Find("Panel/Accept")->GetComponent<engine::Button>()->Press();
        FinishAnimations();
        // The popup is closed and its fade is over, so the next case starts with nothing in front.
        EXPECT_FALSE(service->IsPopupShowing(c.id));
    }
    EXPECT_EQ(t.log.Count(base::LogLevel::Error), 0);
}

}  // namespace
