/*
 * Drives a horizontally scrolling list of pages through its public calls, its drag handlers and
 * its tabs. The fixture puts page, icon, tab and list templates into the test app's files as JSON;
 * `Make` then creates a list, activates it and gives it its page ids. The tests compare the
 * focused page with the normalised scroll position, where 0 is the first page and 1 the last.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/ui/ui_app.h"
#include "ui/pages/pages_scroll_list.h"

namespace {

using engine::Object;
using Vexmoor::UI::Page;
using Vexmoor::UI::PagesScrollList;

/// A paged list over pages "a", "b" and "c", with a tab template, on a canvas.
struct PagesTest : ::testing::Test {
    uitest::UiApp ui;
    test::TestApp& t = ui.t;
    Object* canvas = nullptr;
    base::Lifetime owner;

    void SetUp() override {
        // The three page files have the same content and hold no id, so the ids the tests compare
        // come from what is passed to `Init`.
        for (const char* id : {"a", "b", "c"}) {
            t.files.Put(std::string("assets/Pages/") + id + ".json",
                        std::string(R"({ "name": "page", "components": [{ "type": "Page" }] })"));
        }
        for (const char* id : {"a", "b", "c"}) {
            t.files.Put(std::string("assets/Pages/TabIcons/") + id + ".json",
                        R"({ "name": "Icon", "components": [{ "type": "Image" }] })");
        }
        // The string fields name the tab's children that show the text and the icon. The two
        // colours are black for a tab at rest and red for the focused one, and the tabs test
        // compares against exactly these.
        t.files.Put("assets/Test/Tab.json", R"({ "name": "Tab", "components": [{ "type": "Image" }, { "type": "Button" },
            { "type": "PagesScrollTabButton", "_tabHeaderText": "Header", "_tabIconLoader": "Icon",
              "_defaultColor": "#000000", "_focusedColor": "#ff0000" }],
          "children": [{ "name": "Header", "components": [{ "type": "Text" }, { "type": "UniversalText" }] },
                       { "name": "Icon", "components": [{ "type": "IconLoader" }] }] })");
        // The list starts inactive, so whoever instantiates it must activate it. Its content is
        // anchored to the left edge with no width of its own; the width of 800 given here is what
        // each page takes up.
        t.files.Put("assets/Test/Pages.json", R"({ "name": "Pages", "active": false, "rect": { "sizeDelta": [800, 1000] },
          "components": [{ "type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport",
                           "vertical": false, "inertia": false }, { "type": "PagesScrollList" }],
          "children": [{ "name": "Viewport", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
              "children": [{ "name": "Content", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
                                                          "sizeDelta": [0, 0] } }] }] })");
        canvas = Object::Create("Canvas");
        canvas->AddComponent<engine::CanvasScaler>();
        canvas->AddComponent<engine::Canvas>();
        t.Step();
    }

    // Activates the list before `Init`, then steps frames so that the pages can load before the
    // caller looks at them. An id without a file is allowed and so is an empty list.
    PagesScrollList* Make(std::vector<std::string> ids) {
        Object* made = engine::Assets::Current().Instantiate("Test/Pages", canvas);
        if (made == nullptr) {
            // GoogleTest's fatal assertions need a function that returns void, so this records the
            // failure with the logged errors and returns null to the caller.
            ADD_FAILURE() << "no list: " << ::testing::PrintToString(t.log.Lines(base::LogLevel::Error));
            return nullptr;
        }
        made->SetActive(true);
        auto* list = made->GetComponent<PagesScrollList>();
        list->Init(std::move(ids));
        t.Step(ids.size() + 3);
        return list;
    }
    static float Position(PagesScrollList& list) {
        return list.GetComponent<engine::ScrollRect>()->HorizontalNormalizedPosition();
    }
    /// A drag that starts at one normalised position and is let go at another.
    void Drag(PagesScrollList& list, float from, float to) {
        auto* scroll = list.GetComponent<engine::ScrollRect>();
        // The starting position is set before `OnBeginDrag` and the final one before `OnEndDrag`,
        // so the list sees the distance between them as the drag. The pointer event stays at its
        // defaults.
        scroll->SetHorizontalNormalizedPosition(from);
        engine::PointerEventData event;
        list.OnBeginDrag(event);
        scroll->SetHorizontalNormalizedPosition(to);
        list.OnEndDrag(event);
        // Long enough for the glide that follows the release to settle.
        t.StepSeconds(1);
    }
    // Gives a readable word in place of a null page, so that a failed comparison prints clearly.
    static std::string Focused(PagesScrollList& list) {
        return list.FocusedPage() ? list.FocusedPage()->UniqueID() : std::string("none");
    }
};

TEST_F(PagesTest, PagesSitAtEvenPositionsAndAnIndexIsClampedToThePagesThatLoaded) {
    PagesScrollList* list = Make({"a", "b", "c"});
    ASSERT_TRUE(list && list->IsInited());
    // The distance between neighbouring pages in normalised scroll: three pages have two gaps, so
    // 1 / 2 = 0.5.
    EXPECT_FLOAT_EQ(list->PageScrollWidth(), 0.5f);
    EXPECT_EQ(Focused(*list), "a");
    // Three pages of 800 each.
    EXPECT_EQ(list->GetComponent<engine::ScrollRect>()->Content()->Rect().width, 2400);

    struct Case {
        int index;
        std::string page;
        float position;
    };
    // Index 7 is taken as 2 and -3 as 0. The last case leaves the list on "b" at 0.5, which is
    // where the glide below starts.
    for (const Case& c : {Case{2, "c", 1.0f}, Case{7, "c", 1.0f}, Case{-3, "a", 0.0f}, Case{1, "b", 0.5f}}) {
        list->GoToPage(c.index, false);
        EXPECT_EQ(Focused(*list), c.page) << c.index;
        EXPECT_NEAR(Position(*list), c.position, 1e-3) << c.index;
    }
    list->GoToPage(std::string("c"), true);
    EXPECT_NEAR(Position(*list), 0.5f, 1e-3) << "a glide starts from where the list is";
    t.StepSeconds(1);
    EXPECT_NEAR(Position(*list), 1.0f, 1e-3);
    // An id that is not in the list is logged and changes neither page nor position.
    list->GoToPage(std::string("zzz"), false);
    EXPECT_TRUE(t.log.Contains("PagesScrollList : can't find page with ID name zzz"));
    EXPECT_EQ(Focused(*list), "c");
}

TEST_F(PagesTest, AMissingPageIsLeftOutAndAnEmptyListFocusesNothing) {
    PagesScrollList* partial = Make({"a", "missing", "c"});
    EXPECT_TRUE(t.log.Contains("PagesScrollList: can't find address Pages/missing"));
    ASSERT_EQ(partial->Pages().size(), 2u);
    // Only "a" and "c" loaded, so the highest index is 1 and 2 is clamped to it. The pages are
    // spread over those that loaded, which puts "c" at 1.0.
    partial->GoToPage(2, false);
    EXPECT_EQ(Focused(*partial), "c");
    EXPECT_NEAR(Position(*partial), 1.0f, 1e-3);

    PagesScrollList* empty = Make({});
    EXPECT_TRUE(empty->IsInited());
    EXPECT_EQ(empty->FocusedPage(), nullptr);
    // With no pages there is nothing to go to or to snap to; both the call and the drag must leave
    // the focus null.
    empty->GoToPage(0, true);
    Drag(*empty, 0, 0.3f);
    EXPECT_EQ(empty->FocusedPage(), nullptr);
}

TEST_F(PagesTest, ADragSnapsToTheNeighbourPastFifteenPercentAndASinglePageGlidesBack) {
    struct Case {
        std::vector<std::string> ids;
        float from, to;
        std::string page;
        float settles;
    };
    // With three pages a page is 0.5 wide and 15 percent of that is 0.075. A drag from 0.5 to 0.58
    // covers 0.08 and moves on to "c", while one to 0.55 covers 0.05 and returns to "b". The drag
    // from 0 to 0.95 ends two pages on, and a single page returns to 0 from either side.
    const Case cases[] = {
        {{"a", "b", "c"}, 0.5f, 0.58f, "c", 1.0f},  {{"a", "b", "c"}, 0.5f, 0.55f, "b", 0.5f},
        {{"a", "b", "c"}, 0.5f, 0.42f, "a", 0.0f},  {{"a", "b", "c"}, 0.5f, 0.45f, "b", 0.5f},
        {{"a", "b", "c"}, 0.0f, 0.95f, "c", 1.0f},  {{"b"}, 0.0f, 0.3f, "b", 0.0f},
        {{"b"}, 0.0f, -0.2f, "b", 0.0f},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh list, so the focus left by one drag cannot affect the next.
        PagesScrollList* list = Make(c.ids);
        Drag(*list, c.from, c.to);
        EXPECT_EQ(Focused(*list), c.page) << c.from << " to " << c.to;
        EXPECT_NEAR(Position(*list), c.settles, 1e-3) << c.from << " to " << c.to;
        Object::Destroy(&list->GetObject());
    }
}

TEST_F(PagesTest, EveryPageHearsEachChangeAndTheGlideRunsWhileTheGameIsFrozen) {
    PagesScrollList* list = Make({"a", "b", "c"});
    std::vector<std::string> heard;
    // Subscribed after the list has loaded, so the first focus on "a" is not among the events
    // heard.
    for (Page* page : list->Pages()) {
        page->PageFocusedEvent.Subscribe(owner, [&](Page& p) { heard.push_back("+" + p.UniqueID()); });
        page->PageUnFocusedEvent.Subscribe(owner, [&](Page& p) { heard.push_back("-" + p.UniqueID()); });
    }
    int listEvents = 0;
    list->PageFocusedEvent.Subscribe(owner, [&](Page&) { ++listEvents; });
    // The glide must therefore run on unscaled time, or the position would still be 0 after the
    // second stepped below.
    engine::Time::SetTimeScale(0);
    list->GoToPage(1, true);
    // Checked before any step: the events are raised inside `GoToPage`, in page order. "c" is told
    // it is unfocused although it never had the focus.
    EXPECT_EQ(heard, (std::vector<std::string>{"-a", "+b", "-c"}));
    EXPECT_EQ(listEvents, 1);
    t.StepSeconds(1);
    EXPECT_NEAR(Position(*list), 0.5f, 1e-3);
    // The scale is set through a static call and not on the fixture, so it is put back before the
    // test ends.
    engine::Time::SetTimeScale(1);
}

TEST_F(PagesTest, TabsFollowTheFocusWhetherTheyComeBeforeOrAfterLoading) {
    // Both children start inactive, the list through its own template, which lets the test choose
    // which of them wakes first.
    t.files.Put("assets/Test/PagesWithTabs.json", R"({ "name": "Root", "children": [
        { "template": "Test/Pages", "name": "Pages" },
        { "name": "Tabs", "active": false,
          "components": [{ "type": "PagesScrollTabs", "_pagesScrollList": "Pages", "_tabResource": "Test/Tab" }] } ] })");
    // With the tabs first, they are awake before any page exists and must build themselves as the
    // pages arrive. With the tabs second, they must pick up pages and a focus that are already
    // there.
    for (const bool tabsFirst : {true, false}) {
        Object* root = engine::Assets::Current().Instantiate("Test/PagesWithTabs", canvas);
        Object* pages = root->Find("Pages");
        Object* tabs = root->Find("Tabs");
        auto* list = pages->GetComponent<PagesScrollList>();
        if (tabsFirst) tabs->SetActive(true);
        pages->SetActive(true);
        list->Init({"a", "b", "c"});
        t.Step(6);
        if (!tabsFirst) tabs->SetActive(true);
        t.Step(6);
        ASSERT_EQ(tabs->ChildCount(), 3u) << tabsFirst;
        list->GoToPage(1, false);
        const auto header = [&](std::size_t i) { return tabs->Child(i)->Find("Header")->GetComponent<engine::Text>()->Color(); };
        const auto icon = [&](std::size_t i) {
            // The loader puts the icon it loads under itself, so the coloured image is the
            // loader's first child.
            return tabs->Child(i)->Find("Icon")->Child(0)->GetComponent<engine::Image>()->Color();
        };
        const base::Color red{1, 0, 0, 1}, black{0, 0, 0, 1};
        EXPECT_EQ(header(0), black);
        EXPECT_EQ(header(1), red);
        EXPECT_EQ(icon(1), red);
        EXPECT_EQ(icon(2), black);
        // Works in the other direction: the press moves the list, and the list's new focus
        // recolours the tabs.
        tabs->Child(2)->GetComponent<engine::Button>()->Press();
        t.StepSeconds(1);
        EXPECT_EQ(Focused(*list), "c");
        EXPECT_EQ(header(2), red);
        EXPECT_EQ(header(1), black);
        Object::Destroy(root);
        t.Step();
    }
}

}  // namespace
