/*
 * Checks the custom buttons, the toggle and the badge as built from scene data. Every test starts
 * from a fresh copy of one canvas that holds each kind of button, with some of its actions wired
 * to an ActionProbe on the root. Input is either passed straight to a button's pointer methods by
 * Press or sent as real pointer events through the input queue. What comes out is collected in two
 * places: events holds what listeners added in code receive, and the probe holds what actions
 * wired in the scene data receive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/ui/canvas.h"
#include "tests/ui/ui_app.h"
#include "ui/buttons/custom_button.h"

namespace {

using engine::Object;
using namespace Vexmoor::UI::CustomButton;

/// Keeps what wired actions hand it.
class ActionProbe : public engine::Component {
public:
    std::vector<std::string> heard;
    void Heard(std::string value) { heard.push_back(value); }
    // The flag is stored as text so that one list keeps the order of both kinds of action.
    void HeardFlag(bool value) { heard.push_back(value ? "on" : "off"); }
    static void Describe(engine::TypeBuilder<ActionProbe>& b) {
        // The names given here are the ones the "action" entries in the scene data refer to.
        b.Action<&ActionProbe::Heard>("Heard");
        b.Action<&ActionProbe::HeardFlag>("HeardFlag");
    }
};

/// A canvas with one of each button, read from scene data as the authors would write them.
struct CustomButtonsTest : ::testing::Test {
    uitest::UiApp ui;
    test::TestApp& t = ui.t;
    Object* root = nullptr;
    std::vector<std::string> events;
    // Listeners added with this owner go away when it ends. Being declared last, it is also
    // destroyed first, ahead of the events list that the listeners write to and the app that holds
    // the buttons.
    base::Lifetime owner;

    void SetUp() override {
        // The probe's type has to be known before the scene data that names it is instantiated.
        t.app->Types().Register<ActionProbe>();
        // Paths such as "Plain/Icon" start below the root, and an empty "object" means the root
        // itself, where the probe sits. "Icon", "Check" and the price labels are no raycast
        // targets, so a pointer over them reaches the button. "Unbadged" has no indicator on
        // purpose: the badge test looks for the message this causes. "Lenient" and "Plain" differ
        // in _pointerInputOnDisabled, which the pointer test relies on.
        t.files.Put("assets/Test/Buttons.json", R"({ "name": "Buttons",
          "components": [{ "type": "CanvasScaler" }, { "type": "Canvas" }, { "type": "ActionProbe" }],
          "children": [
            { "name": "Plain", "rect": { "sizeDelta": [300, 150] },
              "components": [{ "type": "Image" }, { "type": "Selectable" },
                { "type": "CustomButton", "_data": "payload", "_icon": "Plain/Icon",
                  "OnClick": [{ "object": "", "component": "ActionProbe", "action": "Heard" }] }],
              "children": [
                { "name": "Icon", "rect": { "sizeDelta": [60, 60] },
                  "components": [{ "type": "Image", "raycastTarget": false }, { "type": "Selectable" }] },
                { "name": "Label", "components": [{ "type": "Text" }, { "type": "UniversalText" }] } ] },
            { "name": "Lenient", "components": [{ "type": "Selectable" },
                { "type": "CustomButton", "_data": "lenient", "_pointerInputOnDisabled": true }] },
            { "name": "Toggle", "rect": { "anchoredPosition": [0, 400], "sizeDelta": [300, 150] },
              "components": [{ "type": "Image" }, { "type": "Selectable" },
                { "type": "CustomToggle", "_offButtonColor": "#808080", "_toggleGraphic": "Toggle/Check",
                  "OnValueChanged": [{ "object": "", "component": "ActionProbe", "action": "HeardFlag" }] }],
              "children": [{ "name": "Check", "components": [{ "type": "Image", "raycastTarget": false }] }] },
            { "name": "Badged", "rect": { "anchoredPosition": [0, -400], "sizeDelta": [300, 150] },
              "components": [{ "type": "Image" }, { "type": "Selectable" },
                { "type": "CustomIndicatorButton", "_indicator": "Badged/Badge" }],
              "children": [
                { "name": "Badge", "components": [{ "type": "ButtonIndicator", "_counter": "Badged/Badge/Count",
                    "_icon": "Badged/Badge/On", "_chargeStateIcon": "Badged/Badge/Charging",
                    "_disabledStateIcon": "Badged/Badge/Off", "_chargeWhenEmptyCounter": true }],
                  "children": [
                    { "name": "Count", "components": [{ "type": "Text", "text": "0" }, { "type": "UniversalText" }] },
                    { "name": "On", "components": [{ "type": "Image" }] },
                    { "name": "Charging", "components": [{ "type": "Image" }] },
                    { "name": "Off", "components": [{ "type": "Image" }] } ] } ] },
            { "name": "Unbadged", "components": [{ "type": "Selectable" }, { "type": "CustomIndicatorButton" }] },
            { "name": "Priced", "components": [{ "type": "Selectable" },
                { "type": "ExtendedCustomButton", "_iconValues": ["Priced/Coins", "Priced/Gems"] }],
              "children": [
                { "name": "Coins", "components": [{ "type": "IconValue", "_id": "Coins", "iconValueLabel": "Priced/Coins/Label" }],
                  "children": [{ "name": "Label", "components": [{ "type": "Text", "raycastTarget": false }, { "type": "UniversalText" }] }] },
                { "name": "Gems", "components": [{ "type": "IconValue", "_id": "Gems", "iconValueLabel": "Priced/Gems/Label" }],
                  "children": [{ "name": "Label", "components": [{ "type": "Text", "raycastTarget": false }, { "type": "UniversalText" }] }] } ] }
          ] })");
        root = engine::Assets::Current().Instantiate("Test/Buttons");
        ASSERT_NE(root, nullptr);
        t.Step();
    }

    template <typename T>
    T* Get(const char* path) const {
        // Neither the path nor the object is checked, so a path that does not match the scene data
        // crashes the test instead of failing it.
        return root->Find(path)->GetComponent<T>();
    }
    // Listeners are tied to owner, but SetCallback takes no lifetime, so the callback is not
    // covered by owner.End().
    void Listen(CustomButton& button) {
        button.OnDownEvent.AddListener(owner, [this] { events.push_back("down"); });
        button.OnUpEvent.AddListener(owner, [this] { events.push_back("up"); });
        button.OnClick.AddListener(owner, [this](CustomButton& b) { events.push_back("click " + b.Data()); });
        button.SetCallback([this] { events.push_back("callback"); });
    }
    // Calls the button's handlers directly in the order a real tap would, with no hit test. The
    // one event is shared by all three calls, so the drag flag holds for the whole press.
    static void Press(CustomButton& button, bool dragging) {
        engine::PointerEventData event;
        event.dragging = dragging;
        button.OnPointerDown(event);
        button.OnPointerUp(event);
        button.OnPointerClick(event);
    }
    std::vector<std::string> Heard() const { return root->GetComponent<ActionProbe>()->heard; }
};

TEST_F(CustomButtonsTest, PointerEventsReachListenersOnlyWhenUsableAndNotDragged) {
    struct Case {
        const char* button;
        bool interactable, dragging;
        std::vector<std::string> expected;
    };
    // The order is part of the check: the single callback runs before the click listeners.
    const std::vector<std::string> plain{"down", "up", "callback", "click payload"};
    const std::vector<std::string> lenient{"down", "up", "callback", "click lenient"};
    // A disabled button stays silent unless it is set to accept pointer input in that state, as
    // "Lenient" is. A drag silences both kinds, since a press that turns into scrolling is no
    // click.
    const Case cases[] = {
        {"Plain", true, false, plain},     {"Plain", false, false, {}}, {"Plain", true, true, {}},
        {"Lenient", false, false, lenient}, {"Lenient", false, true, {}},
    };
    // "Plain" is pressed three times over these cases but only the first press counts, so the
    // probe ends up with one "payload". "Lenient" has no wired action and adds nothing to it.
    for (const Case& c : cases) {
        auto* button = Get<CustomButton>(c.button);
        Listen(*button);
        button->SetEnabled(c.interactable);
        // Cleared after SetEnabled, so that only the press itself is compared.
        events.clear();
        Press(*button, c.dragging);
        EXPECT_EQ(events, c.expected) << c.button << " interactable " << c.interactable << " dragging " << c.dragging;
        // The same button comes up again in later cases. Listeners left from this round would
        // report each of its events twice.
        owner.End();
    }
    // Scene-wired click actions without an argument of their own receive the payload.
    EXPECT_EQ(Heard(), std::vector<std::string>{"payload"});
}

TEST_F(CustomButtonsTest, ATapPressesTheIconWithTheButtonAndEnablingFollowsToTheIcon) {
    auto* button = Get<CustomButton>("Plain");
    Listen(*button);
    engine::Selectable* icon = button->IconButton();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(button->Icon(), icon->GetComponent<engine::Image>());
    // The point lies on the icon in the middle of "Plain". The icon takes no raycasts, so the
    // button receives the press and passes the pressed state on to the icon.
    t.input.queued.push_back(platform::PointerEvent{platform::PointerEvent::Phase::Down, 0, {540, 960}});
    // Down and up are handled in separate frames; with both in one frame the pressed state could
    // not be seen.
    t.Step();
    EXPECT_EQ(icon->CurrentState(), engine::Selectable::State::Pressed);
    t.input.queued.push_back(platform::PointerEvent{platform::PointerEvent::Phase::Up, 0, {540, 960}});
    t.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "callback", "click payload"}));

    std::vector<bool> changes;
    button->OnEnabledChanged.AddListener(owner, [&](bool value) { changes.push_back(value); });
    // Switching the button must carry its icon along, or the icon would keep looking usable on a
    // disabled button. Listeners hear one value per change, here false and then true.
    button->SetEnabled(false);
    EXPECT_FALSE(button->Enabled());
    EXPECT_FALSE(icon->Interactable());
    button->SetEnabled(true);
    EXPECT_TRUE(icon->Interactable());
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(CustomButtonsTest, ATogglesStateChangesItsLookAndOnlyItsOwnActionsNotify) {
    auto* toggle = Get<CustomToggle>("Toggle");
    auto* image = Get<engine::Image>("Toggle");
    auto* check = Get<engine::Image>("Toggle/Check");
    std::vector<bool> callbacks;
    // The toggle callback is separate from the click callback that Listen sets, and a click is
    // expected to run both.
    toggle->SetToggleCallback([&](bool on) { callbacks.push_back(on); });
    Listen(*toggle);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(image->Color(), base::Color::White());

    toggle->SetIsOn(true);  // the same value: nothing at all
    toggle->SetIsOn(false);  // a new value: the look only
    // The look changes over a short time, so the colours are compared only after it has run out.
    // #808080 is 128 in each channel, and the check mark is hidden by its alpha alone.
    t.StepSeconds(0.2);
    EXPECT_EQ(image->Color(), base::Color::FromRgba8(128, 128, 128));
    EXPECT_FLOAT_EQ(check->Color().a, 0);
    // SetIsOn changed the value without telling anyone, so code can set up a toggle without
    // setting off its actions.
    EXPECT_TRUE(callbacks.empty());
    EXPECT_TRUE(Heard().empty());

    // The toggle is already off, yet this reports "off". The click after it flips the value to on,
    // which gives the pairs false, true and "off", "on" below.
    toggle->SelectAndNotify(false);  // the same value still notifies
    Press(*toggle, false);           // a click turns it on and reports the click too
    EXPECT_TRUE(toggle->IsOn());
    t.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(check->Color().a, 1);
    EXPECT_EQ(callbacks, (std::vector<bool>{false, true}));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"off", "on"}));
    // The toggle has no _data in the scene data, so nothing follows the word "click".
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "callback", "click "}));
}

TEST_F(CustomButtonsTest, ABadgeFollowsItsButtonAndChargesWhileItsCounterIsEmpty) {
    auto* button = Get<CustomIndicatorButton>("Badged");
    ButtonIndicator* badge = button->Indicator();
    // Joins the names of the state icons that are active. Comparing the whole text also proves
    // that the others are hidden: two icons at once would read "OnOff", and none gives an empty
    // text.
    const auto shown = [&] {
        std::string out;
        for (const char* name : {"On", "Charging", "Off"}) {
            if (root->Find(std::string("Badged/Badge/") + name)->ActiveSelf()) out += name;
        }
        return out;
    };
    EXPECT_EQ(badge->State(), IndicatorState::Charge) << "created Active with a counter of 0";
    EXPECT_EQ(shown(), "Charging");
    // The new count is only stored for now. It takes effect when the state is next set, as the
    // enabling below does.
    badge->SetCount(3);
    EXPECT_EQ(badge->State(), IndicatorState::Charge) << "a count does not change the state by itself";
    button->SetEnabled(false);
    EXPECT_EQ(shown(), "Off");
    // Enabling asks for the active state again. The count is now 3 and not 0, so this time the
    // badge stays Active instead of changing to Charge.
    button->SetEnabled(true);
    EXPECT_EQ(badge->State(), IndicatorState::Active);
    EXPECT_EQ(shown(), "On");
    // Empty is a state of its own without any icon, unlike the disabled state, which shows "Off".
    badge->SetState(IndicatorState::Empty);
    EXPECT_EQ(shown(), "");
    badge->ShowCounter(false);
    EXPECT_FALSE(root->Find("Badged/Badge/Count")->ActiveSelf());
    // Written for "Unbadged" while the canvas was set up. A button without its badge is reported
    // and does not stop the others from working.
    EXPECT_TRUE(t.log.Contains("VexmoorIndicatorButton with name:Unbadged indicator not Set!"));
}

TEST_F(CustomButtonsTest, LabelsAreFoundAmongChildrenUnlessTheButtonNamesItsValues) {
    auto* plain = Get<CustomButton>("Plain");
    // The scene data names no label for "Plain", so the button takes the one it finds on its
    // child.
    plain->SetLabel("Play");
    EXPECT_EQ(Get<engine::Text>("Plain/Label")->GetText(), "Play");
    EXPECT_EQ(plain->Label(), Get<Vexmoor::UI::UniversalText>("Plain/Label"));

    auto* priced = Get<ExtendedCustomButton>("Priced");
    priced->SetLabel("ignored");  // it has no label of its own and does not search
    // The child label is still blank, so the text did not slip into the first label below the
    // button.
    EXPECT_EQ(Get<engine::Text>("Priced/Coins/Label")->GetText(), "");
    // Values are chosen by the _id of their IconValue. No value is called "Stars", so "99" is
    // dropped and changes neither the "12" on "Gems" nor the blank "Coins".
    priced->SetLabelValue("Gems", "12");
    priced->SetLabelValue("Stars", "99");
    EXPECT_EQ(Get<engine::Text>("Priced/Gems/Label")->GetText(), "12");
    EXPECT_EQ(Get<engine::Text>("Priced/Coins/Label")->GetText(), "");
}

}  // namespace
