/*
 * Drives the UI through queued pointer, text and key events and checks which control reacts and
 * what state it ends in. Each test builds its own UiApp, lays out objects or loads them from scene
 * data, steps a frame, then taps or types and compares counters, positions and texts. Many
 * counters run on through a test, so an expected value includes the earlier taps, and an unchanged
 * one shows that a control was passed over. MakeScrollView serves the scrolling and virtual list
 * tests; MakeControls and Type serve those for the input field and the dropdown.
 */
#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/virtual_scroll_list.h"
#include "tests/engine/ui_fixture.h"

namespace {

using engine::Object;
using uitest::UiApp;

/// Counts the pointer events that reach its object.
class PointerProbe : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerClickHandler {
public:
    // Both start at zero and are never reset, so a test compares running totals.
    int downs = 0, clicks = 0;
    void OnPointerDown(engine::PointerEventData&) override { ++downs; }
    void OnPointerClick(engine::PointerEventData&) override { ++clicks; }
};

// The full-screen button at the back shows where a clipped tap goes: it must fall through to what
// lies behind and not just vanish.
TEST(UiInput, MasksClipWhatReceivesPointerEvents) {
    UiApp ui;
    Object* canvas = UiApp::MakeCanvas("Canvas");
    int behind = 0, inside = 0;
    UiApp::MakeButton("Behind", canvas, {1080, 1920}, {}, behind);
    // A 200 × 200 viewport at the centre; the button inside it reaches 150 units to its right.
    engine::Image* viewport = UiApp::MakeImage("Viewport", canvas, {200, 200});
    viewport->GetObject().AddComponent<engine::RectClip>();
    // 300 wide and centred at 50, it spans -100 to 200, while the viewport ends at 100. A tap at
    // 80 is inside both, and one at 180 is on the button only.
    UiApp::MakeButton("Inside", &viewport->GetObject(), {300, 100}, {50, 0}, inside);
    ui.t.Step();

    ui.TapCanvas({80, 0});  // inside both
    EXPECT_EQ(inside, 1);
    ui.TapCanvas({180, 0});  // on the button, but clipped away: the one behind takes it
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(behind, 1);

    // A Mask clips the same way, whether or not it shows its own graphic.
    Object::Destroy(viewport->GetObject().GetComponent<engine::RectClip>());
    ui.t.Step();
    ui.TapCanvas({180, 0});
    EXPECT_EQ(inside, 2);  // no mask now
    // The mask works on the viewport's own image. Hiding that graphic must change only what is
    // drawn, so the tap at 180 is clipped again and goes to the button behind.
    viewport->GetObject().AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
    ui.t.Step();
    ui.TapCanvas({180, 0});
    EXPECT_EQ(inside, 2);
    EXPECT_EQ(behind, 2);
}

TEST(UiInput, AButtonLooksAsItDidOnceTheTapIsOver) {
    UiApp ui;
    Object* canvas = UiApp::MakeCanvas("Canvas");
    int taps = 0;
    engine::Button* button = UiApp::MakeButton("Button", canvas, {400, 400}, {}, taps);
    ui.t.Step();
    const engine::Image* image = button->GetObject().GetComponent<engine::Image>();
    // Taken after the first step and before the tap, so it is the button's resting colour.
    const base::Color before = image->Tint();
    ui.TapCanvas({0, 0});
    // Thirty frames give the look time to settle after the release, so the comparison doesn't
    // catch it on the way back.
    ui.t.Step(30);
    // Without a click that really arrived, the colour check below would pass for a button that was
    // never touched.
    ASSERT_EQ(taps, 1);
    EXPECT_EQ(image->Tint(), before) << "the tapped button is still selected";
}

// Two buttons of the same size lie on top of each other, the front one under a group. The pair of
// counters tells three outcomes apart: the front takes the tap, the tap passes through to the
// back, or it is stopped and neither counts.
TEST(UiInput, CanvasGroupsPassRaysThroughAndStopControls) {
    UiApp ui;
    Object* canvas = UiApp::MakeCanvas("Canvas");
    int behind = 0, front = 0;
    UiApp::MakeButton("Behind", canvas, {400, 400}, {}, behind);
    Object* panel = UiApp::MakeRect("Panel", canvas, {400, 400});
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    engine::Button* button = UiApp::MakeButton("Front", panel, {400, 400}, {}, front);
    ui.t.Step();

    ui.TapCanvas({0, 0});
    EXPECT_EQ(front, 1);

    group->SetBlocksRaycasts(false);  // the rays pass through the whole panel
    ui.t.Step();
    ui.TapCanvas({0, 0});
    EXPECT_EQ(front, 1);
    EXPECT_EQ(behind, 1);

    group->SetBlocksRaycasts(true);
    group->SetInteractable(false);  // the button still covers the one behind, but does nothing
    ui.t.Step();
    ui.TapCanvas({0, 0});
    // Both counts stay as they were: the front button took the ray and ignored it, so the tap
    // didn't reach the one behind.
    EXPECT_EQ(front, 1);
    EXPECT_EQ(behind, 1);
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(button->CurrentState(), engine::Selectable::State::Disabled);

    // A group that ignores its parents lets its own controls work again.
    auto* own = button->GetObject().AddComponent<engine::CanvasGroup>();
    // The panel's group is still not interactable at this point. The button's own group cuts it
    // off from that setting, so the next tap counts.
    own->SetIgnoreParentGroups(true);
    ui.t.Step();
    ui.TapCanvas({0, 0});
    EXPECT_EQ(front, 2);
}

// Buttons on separate canvases cover the same spot, so the canvas order alone decides which one is
// hit.
TEST(UiInput, AHigherSortingOrderWinsWhateverTheHierarchyOrder) {
    UiApp ui;
    int first = 0, second = 0;
    Object* top = UiApp::MakeCanvas("Top", 10);  // made first, drawn last
    UiApp::MakeButton("A", top, {300, 300}, {}, first);
    Object* bottom = UiApp::MakeCanvas("Bottom", 0);
    UiApp::MakeButton("B", bottom, {300, 300}, {}, second);
    ui.t.Step();
    ui.TapCanvas({0, 0});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    // Now -1 against 0: the canvas made first falls behind the other, and the same tap goes to B.
    top->GetComponent<engine::Canvas>()->SetSortingOrder(-1);
    ui.t.Step();
    ui.TapCanvas({0, 0});
    EXPECT_EQ(second, 1);

    // A nested canvas with override sorting is drawn, and hit, on its own order.
    Object* nested = UiApp::MakeRect("Nested", top, {300, 300});
    auto* nestedCanvas = nested->AddComponent<engine::Canvas>();
    // Its parent canvas is at -1, below Bottom at 0. Only with its own order of 5 can the nested
    // one come out in front, which is why C is hit and B's count stays at 1.
    nestedCanvas->SetOverrideSorting(true);
    nestedCanvas->SetSortingOrder(5);
    int third = 0;
    UiApp::MakeButton("C", nested, {300, 300}, {}, third);
    ui.t.Step();
    ui.TapCanvas({0, 0});
    EXPECT_EQ(third, 1);
    EXPECT_EQ(second, 1);
}

// The two images have no handler of their own, so a press on either has to climb to the probe on
// their common parent.
TEST(UiInput, EventsBubbleToTheNearestHandlerAndEachFingerIsItsOwn) {
    UiApp ui;
    Object* canvas = UiApp::MakeCanvas("Canvas");
    Object* holder = UiApp::MakeRect("Holder", canvas, {1080, 1920});
    auto* probe = holder->AddComponent<PointerProbe>();
    UiApp::MakeImage("Left", holder, {200, 200}, {-300, 0});
    UiApp::MakeImage("Right", holder, {200, 200}, {300, 0});
    ui.t.Step();
    ui.TapCanvas({-300, 0});
    EXPECT_EQ(probe->downs, 1);
    EXPECT_EQ(probe->clicks, 1);

    // Two fingers down at once, lifted in turn: two presses, two clicks.
    using Phase = platform::PointerEvent::Phase;
    // The points are the centres of the two images in screen pixels: 540 - 300 and 540 + 300. Both
    // presses are queued before a single step, so they arrive in the same frame under different
    // pointer ids.
    ui.t.input.queued.push_back(platform::PointerEvent{Phase::Down, 1, {240, 960}});
    ui.t.input.queued.push_back(platform::PointerEvent{Phase::Down, 2, {840, 960}});
    ui.t.Step();
    // The second finger lifts first, while the first is still down. Its click must neither end nor
    // use up the other press.
    ui.t.input.queued.push_back(platform::PointerEvent{Phase::Up, 2, {840, 960}});
    ui.t.Step();
    ui.t.input.queued.push_back(platform::PointerEvent{Phase::Up, 1, {240, 960}});
    ui.t.Step();
    // One from the single tap before and two from the fingers.
    EXPECT_EQ(probe->downs, 3);
    EXPECT_EQ(probe->clicks, 3);
}

/// A vertical scroll view: a 400-unit viewport over 3000 units of content.
struct ScrollView {
    engine::ScrollRect* scroll;
    engine::RectTransform* content;
};
// The tests choose the content height; those for the virtual list pass 0, because the list sets
// the height itself.
ScrollView MakeScrollView(Object* canvas, float contentHeight) {
    engine::Image* viewport = UiApp::MakeImage("Viewport", canvas, {600, 400});
    viewport->GetObject().AddComponent<engine::RectClip>();
    auto* scroll = viewport->GetObject().AddComponent<engine::ScrollRect>();
    Object* content = UiApp::MakeRect("Content", &viewport->GetObject(), {0, contentHeight});
    // Anchored along the viewport's top edge with the pivot at its own top, the content is as wide
    // as the view, and its y position reads as the distance scrolled: 0 shows the top, 100 hides
    // the first 100 units.
    content->Rect()->SetAnchors({0, 1}, {1, 1});
    content->Rect()->SetPivot({0.5f, 1});
    content->Rect()->SetAnchoredPosition({0, 0});
    scroll->SetContent(content->Rect());
    scroll->SetAxes(false, true);
    return {scroll, content->Rect()};
}

// Follows one gesture from press to rest: below the threshold, dragging, released and gliding,
// stopped. A second gesture then repeats the start with a larger threshold.
TEST(UiInput, AScrollDragStartsOnlyPastTheThresholdAndGlidesToAStop) {
    UiApp ui;
    Object* canvas = UiApp::MakeCanvas("Canvas");
    const ScrollView view = MakeScrollView(canvas, 3000);
    int clicks = 0;
    engine::Button* row = UiApp::MakeButton("Row", &view.content->GetObject(), {600, 100}, {0, -50}, clicks);
    // Anchored to the content's top centre, the offset of -50 makes the 100-unit row fill the
    // first 100 units of the content. On screen that is y 760 to 860, so the press at 800 lands on
    // it.
    row->RectT()->SetAnchors({0.5f, 1}, {0.5f, 1});
    ui.t.Step();
    using Phase = platform::PointerEvent::Phase;
    // Each event gets a step of its own, so every move is seen in a separate frame.
    auto pointer = [&](Phase phase, float y) {
        ui.t.input.queued.push_back(platform::PointerEvent{phase, 0, {540, y}});
        ui.t.Step();
    };

    pointer(Phase::Down, 800);  // on the row, near the view's top
    pointer(Phase::Move, 791);  // 9 pixels up: not yet a drag
    EXPECT_FALSE(view.scroll->IsDragging());
    EXPECT_EQ(view.content->AnchoredPosition().y, 0);
    pointer(Phase::Move, 780);  // 20 pixels: the drag begins here
    EXPECT_TRUE(view.scroll->IsDragging());
    // Five moves of 20 pixels, from 760 down to 680. The 20 pixels spent on starting the drag are
    // not made up, so the content ends at 780 - 680 = 100, not 120.
    for (int i = 1; i <= 5; ++i) pointer(Phase::Move, 780.0f - 20.0f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(view.content->AnchoredPosition().y, 100);  // followed the finger from where the drag began
    pointer(Phase::Up, 680);
    EXPECT_EQ(clicks, 0);  // the drag took the press from the row

    // After release it goes on upwards, slower each frame, and comes to rest.
    float speed = view.scroll->Velocity().y, position = view.content->AnchoredPosition().y;
    // Stops the test here if the release left no real speed, as the loop below compares each frame
    // with the one before.
    ASSERT_GT(speed, 100);
    for (int frame = 0; frame < 30; ++frame) {
        ui.t.Step();
        EXPECT_LT(view.scroll->Velocity().y, speed);
        EXPECT_GT(view.content->AnchoredPosition().y, position);
        speed = view.scroll->Velocity().y;
        position = view.content->AnchoredPosition().y;
    }
    ui.t.StepSeconds(6);
    // Compared exactly: the speed has to reach zero, not just become small, or the content would
    // creep on.
    EXPECT_EQ(view.scroll->Velocity().y, 0);
    const float rest = view.content->AnchoredPosition().y;
    ui.t.Step(10);
    EXPECT_EQ(view.content->AnchoredPosition().y, rest);

    // A larger threshold (a denser screen) needs a longer move.
    engine::EventSystem::Current()->SetPixelDragThreshold(30);
    pointer(Phase::Down, 800);
    // The same 20 pixels that began a drag before are now too few; at 760 the move is 40 and
    // passes 30.
    pointer(Phase::Move, 780);
    EXPECT_FALSE(view.scroll->IsDragging());
    pointer(Phase::Move, 760);
    EXPECT_TRUE(view.scroll->IsDragging());
    pointer(Phase::Up, 760);
}

// The view is left at its default movement, so this also pins down that default.
TEST(UiInput, ElasticContentSpringsBackInsideTheView) {
    UiApp ui;
    Object* canvas = UiApp::MakeCanvas("Canvas");
    const ScrollView view = MakeScrollView(canvas, 1000);
    ui.t.Step();
    view.content->SetAnchoredPosition({0, -150});  // pulled down past the top
    ui.t.StepSeconds(2);
    // The tolerance leaves room for a spring that closes in on its target gradually.
    EXPECT_NEAR(view.content->AnchoredPosition().y, 0, 0.5f);
    EXPECT_NEAR(view.scroll->VerticalNormalizedPosition(), 1, 0.01f);  // showing the top
    // The normalized position runs from 1 at the top to 0 at the bottom, and setting it moves the
    // content at once, without a step.
    view.scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(view.content->AnchoredPosition().y, 600);  // 1000 − 400 hidden
}

// Counts the rows built and the objects created separately: an index that comes into view calls
// the callback, but a new object is made only when no spare one is left.
TEST(UiInput, TheVirtualListMakesOnlyVisibleItemsAndReusesThem) {
    UiApp ui;
    Object* canvas = UiApp::MakeCanvas("Canvas");
    const ScrollView view = MakeScrollView(canvas, 0);
    Object* listObject = &view.scroll->GetObject();
    UiApp::MakeImage("Row", listObject, {600, 100});  // the item template
    auto* list = listObject->AddComponent<engine::VirtualScrollList>();
    std::vector<int> built;
    // The callback names the template and returns the item for the index; placing it is left to
    // the list.
    list->InitializeList(1000, [&](engine::VirtualScrollList& l, int index) {
        built.push_back(index);
        return l.NewListItem("Row");
    });
    ui.t.Step();
    EXPECT_EQ(built, (std::vector<int>{0, 1, 2, 3}));  // 400 units of view, 100 a row
    EXPECT_EQ(list->CreatedCount(), 4);
    // 1000 rows of 100 units: the content takes the full length although only four rows exist.
    EXPECT_FLOAT_EQ(view.content->SizeDelta().y, 100000);

    built.clear();
    list->MovePanelToItemIndex(500, 0);
    // The move fills the view before it returns, so no step is needed. Row 500 starts 500 × 100
    // units below the content's top.
    EXPECT_EQ(built, (std::vector<int>{500, 501, 502, 503}));
    EXPECT_EQ(list->CreatedCount(), 4);  // the rows that scrolled out came back
    ASSERT_NE(list->ShownItem(500), nullptr);
    EXPECT_FLOAT_EQ(list->ShownItem(500)->Rect()->AnchoredPosition().y, -50000);

    built.clear();
    // The view now covers 50050 to 50450. Row 500 still shows its lower half and row 504 its upper
    // half, so five rows are needed and a fifth object is made.
    view.content->SetAnchoredPosition({0, 50050});  // half a row further
    ui.t.Step();
    EXPECT_EQ(built, (std::vector<int>{504}));
    EXPECT_EQ(list->ShownCount(), 5u);
    EXPECT_EQ(list->CreatedCount(), 5);

    built.clear();
    list->RefreshShownItems();
    // A refresh calls the callback again for every row shown, yet gets by with the objects there
    // are.
    EXPECT_EQ(built.size(), 5u);
    EXPECT_EQ(list->CreatedCount(), 5);

    // Row 999 at the top would mean a position of 99900, but the content can't scroll further than
    // its height less the view's.
    list->MovePanelToItemIndex(999, 0);  // the last rows: the list's bounds hold
    EXPECT_FLOAT_EQ(view.content->AnchoredPosition().y, 100000 - 400);
}

// Siblings are drawn in order, later ones on top, so the check is that sibling indices rise with
// the row index.
TEST(UiInput, TheVirtualListDrawsItsItemsInIndexOrderWhateverItReused) {
    UiApp ui;
    Object* canvas = UiApp::MakeCanvas("Canvas");
    const ScrollView view = MakeScrollView(canvas, 0);
    Object* listObject = &view.scroll->GetObject();
    UiApp::MakeImage("Row", listObject, {600, 100});
    auto* list = listObject->AddComponent<engine::VirtualScrollList>();
    list->InitializeList(100, [](engine::VirtualScrollList& l, int) { return l.NewListItem("Row"); });
    ui.t.Step();
    // Scrolling up a row at a time hands the row that left at the bottom to the one that comes in
    // at the top, which would otherwise draw under the rows below it, and its trail over them.
    list->MovePanelToItemIndex(50, 0);
    // The last position is 4100, as 4000 ends the loop. The view then covers 4100 to 4500, which
    // is rows 41 to 44, the ones checked below.
    for (float y = 5000; y > 4000; y -= 100) {
        view.content->SetAnchoredPosition({0, y});
        ui.t.Step();
    }
    ASSERT_GE(list->ShownCount(), 4u);
    std::size_t previous = 0;
    for (int index = 41; index < 45; ++index) {
        const Object* item = list->ShownItem(index);
        ASSERT_NE(item, nullptr) << index;
        // The first row has nothing to be compared with; it only sets the starting value.
        if (index > 41) {
            EXPECT_GT(item->SiblingIndex(), previous) << index;
        }
        previous = item->SiblingIndex();
    }
}

}  // namespace

namespace {

// Queues the letters first, then each backspace as a press and a release, and steps once, so the
// field gets it all in one frame.
void Type(uitest::UiApp& ui, std::u32string letters, int backspaces = 0) {
    for (const char32_t letter : letters) ui.t.input.queued.push_back(platform::TextEvent{letter});
    for (int i = 0; i < backspaces; ++i) {
        ui.t.input.queued.push_back(platform::KeyEvent{platform::KeyEvent::Key::Backspace, true});
        ui.t.input.queued.push_back(platform::KeyEvent{platform::KeyEvent::Key::Backspace, false});
    }
    ui.t.Step();
}

/// A canvas of text controls, from scene data as the authors write it.
Object* MakeControls(uitest::UiApp& ui) {
    // Paths such as "Name/Text" are written from the root of this scene. The list starts inactive
    // and is found by its name when the dropdown opens.
    ui.t.files.Put("assets/Widgets/Controls.json", R"({
      "components": [{"type": "CanvasScaler"}, {"type": "Canvas"}],
      "children": [
        {"name": "Name", "rect": {"sizeDelta": [400, 100], "anchoredPosition": [0, 300]},
         "components": [{"type": "Image"}, {"type": "InputField", "textComponent": "Name/Text", "characterLimit": 4}],
         "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
        {"name": "Amount", "rect": {"sizeDelta": [400, 100], "anchoredPosition": [0, -300]},
         "components": [{"type": "Image"}, {"type": "InputField", "textComponent": "Amount/Text", "contentType": "IntegerNumber"}],
         "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
        {"name": "Box", "rect": {"sizeDelta": [400, 100], "anchoredPosition": [0, 800]},
         "components": [{"type": "Image"}, {"type": "Dropdown", "captionText": "Box/Caption", "listTemplate": "List",
                        "itemTemplate": "List/Item", "options": [{"text": "Coins"}, {"text": "Sun"}, {"text": "Hint"}]}],
         "children": [{"name": "Caption", "components": [{"type": "Text"}]}]},
        {"name": "List", "active": false, "rect": {"sizeDelta": [400, 300], "anchoredPosition": [0, 600]},
         "components": [{"type": "VerticalLayoutGroup", "childControlHeight": true, "childForceExpandHeight": true,
                        "childControlWidth": true, "childForceExpandWidth": true}],
         "children": [{"name": "Item", "components": [{"type": "Image"}, {"type": "Button"}],
                       "children": [{"name": "Label", "components": [{"type": "Text"}]}]}]}
      ]})");
    Object* controls = engine::Assets::Current().Instantiate("Widgets/Controls");
    // Not an ASSERT, which works only in functions returning void. Callers therefore check the
    // pointer again before using it.
    EXPECT_NE(controls, nullptr) << ::testing::PrintToString(ui.t.log.Lines());
    ui.t.Step();
    return controls;
}

// Nothing is focused at first, so the letters typed before the tap must be lost and not kept for
// later.
TEST(UiInput, AFieldTakesTheKeyboardWhenTappedAndKeepsToItsContent) {
    uitest::UiApp ui;
    Object* controls = MakeControls(ui);
    ASSERT_NE(controls, nullptr);
    auto* name = controls->Find("Name")->GetComponent<engine::InputField>();
    auto* amount = controls->Find("Amount")->GetComponent<engine::InputField>();
    Type(ui, U"lost");
    EXPECT_EQ(name->GetText(), "");

    ui.TapCanvas({0, 300});
    EXPECT_TRUE(name->IsFocused());
    std::vector<std::string> changes;
    name->ValueChanged.Subscribe(name, [&](const std::string& text) { changes.push_back(text); });
    // Five letters against a limit of four: the last is dropped. The limit counts characters,
    // since the ë alone takes two bytes in UTF-8.
    Type(ui, U"Zo\u00eb!?");
    EXPECT_EQ(name->GetText(), "Zo\u00eb!");  // four letters at most
    EXPECT_EQ(controls->Find("Name/Text")->GetComponent<engine::Text>()->GetText(), name->GetText());
    Type(ui, U"", 2);
    EXPECT_EQ(name->GetText(), "Zo");
    // One notification for each batch typed in a frame, not one per letter, and each carries the
    // finished text.
    EXPECT_EQ(changes, (std::vector<std::string>{"Zo\u00eb!", "Zo"}));

    ui.TapCanvas({0, -300});
    EXPECT_FALSE(name->IsFocused());
    // A whole number takes a minus only at the front: the a, the second minus and the line break
    // are dropped, leaving -1234.
    Type(ui, U"-12a3-4\n");
    EXPECT_EQ(amount->GetText(), "-1234");
    EXPECT_EQ(name->GetText(), "Zo");
    amount->GetObject().SetActive(false);
    EXPECT_FALSE(amount->IsFocused());
}

// Goes through opening, choosing by a tap and setting from code, and checks after each what the
// listener was told.
TEST(UiInput, ADropdownListsItsOptionsAndTheChoiceClosesIt) {
    uitest::UiApp ui;
    Object* controls = MakeControls(ui);
    ASSERT_NE(controls, nullptr);
    auto* dropdown = controls->Find("Box")->GetComponent<engine::Dropdown>();
    EXPECT_EQ(controls->Find("Box/Caption")->GetComponent<engine::Text>()->GetText(), "Coins");
    std::vector<int> chosen;
    dropdown->ValueChanged.Subscribe(dropdown, [&](int value) { chosen.push_back(value); });

    ui.TapCanvas({0, 800});
    EXPECT_TRUE(dropdown->IsExpanded());
    Object* list = controls->Find("List");
    ASSERT_EQ(list->ChildCount(), 4u);  // the hidden template and one item per option
    // The template stays the first child, so option i is child i + 1 and Sun, option 1, is child
    // 2.
    EXPECT_EQ(list->Child(2)->Find("Label")->GetComponent<engine::Text>()->GetText(), "Sun");
    // The items share the list's 300 units from the top: the second is at 600 + 150 - 150.
    ui.TapCanvas({0, 600});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 1);
    EXPECT_EQ(dropdown->SelectedText(), "Sun");
    EXPECT_EQ(controls->Find("Box/Caption")->GetComponent<engine::Text>()->GetText(), "Sun");
    EXPECT_EQ(chosen, std::vector<int>{1});
    // The items are counted only after a further step, by which time the template alone is left.
    ui.t.Step();
    EXPECT_EQ(list->ChildCount(), 1u);
    // There are three options, so 7 is brought down to the last index, 2. With false as the second
    // argument the listener isn't called, and chosen keeps its single entry.
    dropdown->SetValue(7, false);
    EXPECT_EQ(dropdown->SelectedText(), "Hint");
    EXPECT_EQ(chosen, std::vector<int>{1});
}

}  // namespace
