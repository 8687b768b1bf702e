/*
 * Loads the recyclable and the expandable text list from their templates inside a running
 * application, moves them by flings, jumps and row growth, and checks that a row holds a pooled
 * view exactly while it is in sight. ListsApp builds the application and canvas, and its Make puts
 * a list with generated rows on that canvas. The tests then drive the list through its scroll
 * rect, its handler or one of its views, step frames by hand, and compare what the handler, the
 * pool and the row views each report.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/application.h"
#include "engine/register_types.h"
#include "engine/ui/canvas.h"
#include "framework/register_types.h"
#include "game/lists/text_lists.h"
#include "game/register_types.h"
#include "tests/support/test_app.h"
#include "ui/register_types.h"

namespace Vexmoor::Words::Testing {
namespace {

using engine::Object;

// Titles and details carry the row's index, so a view's text tells which row's data it was given:
// the row at index 7 reads "Row 7".
std::vector<TextRow> ManyRows(int count) {
    std::vector<TextRow> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) rows.push_back({"Row " + std::to_string(i), "Details of row " + std::to_string(i)});
    return rows;
}

/// The shipped list templates on a 1080×1920 canvas, with the word game's types.
struct ListsApp {
    test::TestApp t;
    Object* canvas = nullptr;

    ListsApp() {
        // The old application goes first. Assigning the new one alone would construct it while the
        // old one was still alive.
        t.app.reset();
        t.app = std::make_unique<engine::Application>(t.platform);
        // The types of all four layers are registered before Make loads a template, since a
        // template names its components by type.
        engine::RegisterEngineTypes(t.app->Types());
        RegisterFrameworkTypes(t.app->Types());
        UI::RegisterScreensTypes(t.app->Types());
        RegisterWordGameTypes(t.app->Types());
        engine::InstallEngineSystems(*t.app, {t.files.AssetPath(), GLYPHWEAVE_BUILD_ASSETS, GLYPHWEAVE_SOURCE_ASSETS});
        canvas = Object::Create("Canvas");
        canvas->AddComponent<engine::CanvasScaler>();
        canvas->AddComponent<engine::Canvas>();
        t.Step();
    }

    /// The template with its rows replaced, once its list has set itself up.
    template <typename List>
    List* Make(const char* address, int rows) {
        Object* made = engine::Assets::Current().Instantiate(address, canvas);
        if (made == nullptr) return nullptr;
        List* list = made->GetComponentInChildren<List>();
        if (list == nullptr) return nullptr;
        // The rows go in between instantiating and the first frame, so the set-up that runs in
        // that frame already works on them and not on the template's own.
        list->rows = ManyRows(rows);
        t.Step();
        return list;
    }
};

/// Views that are out of the pool: those that sit in rows.
int LiveViews(const ObjectPool& pool) {
    int live = 0;
    // A marker can be null, because a pool keeps a dead entry for a copy that was destroyed. The
    // conditional applies to the whole `&&` expression, so a null marker adds 0.
    for (const auto& marker : pool.PoolObjects()) live += marker && !marker->isInPool ? 1 : 0;
    return live;
}

/// Fails unless exactly the rows in sight hold a view, each of them its own.
template <typename Handler>
void ExpectViewsOnlyInSight(const Handler& list, const std::string& when) {
    // Walks all rows, so a view left on a row far outside the viewport is found as well. The
    // ASSERT macros return from this helper alone: the calling test goes on after a failure here.
    int inSight = 0;
    for (int row = 0; row < list.RowCount(); ++row) {
        const bool visible = list.IsVisible(row);
        inSight += visible ? 1 : 0;
        auto* view = list.ViewAt(row);
        ASSERT_EQ(view != nullptr, visible) << when << ", row " << row;
        if (view != nullptr) {
            ASSERT_EQ(view->Index, row) << when;
        }
    }
    // Without this, a list that showed nothing at all would pass, since its row count and both
    // view counts would agree on 0.
    ASSERT_GT(inSight, 0) << when;
    // The pool is counted apart from the rows, which catches a view that was taken out but belongs
    // to no row in sight.
    ASSERT_EQ(LiveViews(*list.listItemPool), inSight) << when;
    ASSERT_EQ(list.ShownViewCount(), inSight) << when;
}

TEST(RecyclableList, TenThousandRowsHoldViewsOnlyInSightThroughFlingsAndJumps) {
    ListsApp a;
    auto* host = a.Make<RecyclableTextList>("Widgets/RecyclableList", 10000);
    ASSERT_NE(host, nullptr);
    RecyclableListHandler<TextRow>& list = *host->Handler();
    auto& scroll = *host->GetComponent<engine::ScrollRect>();
    ExpectViewsOnlyInSight(list, "at the start");
    ASSERT_EQ(list.ViewAt(0)->GetComponent<TextListRow>()->title->GetText(), "Row 0");
    // The pool's size before any scrolling is the baseline for the reuse check at the end.
    const std::size_t madeAtStart = list.listItemPool->PoolObjects().size();

    // A fling down and one back up, checked at every frame while the content glides.
    for (const float speed : {30000.0f, -30000.0f}) {
        // The second pass starts wherever the first one left the content, so the fling back begins
        // in the middle of the list and not at an edge.
        scroll.SetVelocity({0, speed});
        for (int frame = 0; frame < 90; ++frame) {
            a.t.Step();
            ExpectViewsOnlyInSight(list, "fling " + std::to_string(speed) + " frame " + std::to_string(frame));
        }
    }
    // Jumps of whole screens, down and back, seed the rows in sight again.
    for (const float position : {0.5f, 0.0001f, 0.9f, 0.3f, 1.0f}) {
        // Position 1 is the top and 0 the bottom, so 0.0001 stops just short of the last row and
        // the final jump returns to the top. No frame is stepped before the check: the list must
        // have moved its views by the time the call returns.
        scroll.SetVerticalNormalizedPosition(position);
        ExpectViewsOnlyInSight(list, "jump to " + std::to_string(position));
    }
    // The rows in sight show their own data, and views are reused rather than made.
    const int top = list.topItemIndex;
    EXPECT_EQ(list.ViewAt(top)->GetComponent<TextListRow>()->title->GetText(), "Row " + std::to_string(top));
    // Two more views are allowed because a scroll position can cut rows at both edges and so have
    // more of them partly in sight than the start did. Making views per jump or per frame would
    // soon exceed that.
    EXPECT_LE(list.listItemPool->PoolObjects().size(), madeAtStart + 2);
}

TEST(RecyclableList, NewDataRebuildsTheRowsAndClicksCarryTheirRow) {
    ListsApp a;
    auto* host = a.Make<RecyclableTextList>("Widgets/RecyclableList", 40);
    ASSERT_NE(host, nullptr);
    RecyclableListHandler<TextRow>& list = *host->Handler();
    std::vector<std::string> clicked;
    list.OnListItemClicked = [&](const TextRow& row) { clicked.push_back(row.title); };
    list.Reset();
    a.t.Step();
    list.ViewAt(1)->OnButtonClicked();
    // Sends a string where the list expects a TextRow. The handler must notice the wrong type, log
    // it and leave the callback alone, which is why `clicked` holds nothing but "Row 1".
    list.ViewAt(2)->OnListItemClicked(2, std::string("not a row"));
    EXPECT_EQ(clicked, std::vector<std::string>{"Row 1"});
    EXPECT_TRUE(a.t.log.Contains("[RecyclableListHandler] a clicked row's data is not of the list's type"));

    host->GetComponent<engine::ScrollRect>()->SetVerticalNormalizedPosition(0.5f);
    // The list is halfway down forty rows when it shrinks to three, so its old indices point past
    // the new data. They must come back to 0 and 2, the bottom index being inclusive.
    host->SetRows(ManyRows(3));
    EXPECT_EQ(list.topItemIndex, 0);
    EXPECT_EQ(list.bottomItemIndex, 2);
    ExpectViewsOnlyInSight(list, "after shrinking to three rows");
    int activePlaceholders = 0;
    // Counts the active placeholders and not the size of the vector, so spares from the longer
    // list may remain as long as they are switched off.
    for (const auto& placeholder : list.listItemPlaceholders) activePlaceholders += placeholder->GetObject().ActiveSelf();
    EXPECT_EQ(activePlaceholders, 3);
    host->SetRows(ManyRows(60));
    EXPECT_EQ(list.listItemPlaceholders.size(), 60u);
    ExpectViewsOnlyInSight(list, "after growing to sixty rows");
}

// The members are initialised in the order they are declared, and each needs the one before it:
// the app makes the host, the host gives the handler, and the handler gives the content.
// Reordering them would break the fixture.
struct ExpandableListTest : ::testing::Test {
    ListsApp a;
    ExpandableTextList* host = a.Make<ExpandableTextList>("Widgets/HelpList", 10000);
    ExpandableListHandler<TextRow>& list = *host->Handler();
    engine::RectTransform& content = *list.listContainer;

    void SetUp() override { ASSERT_NE(host, nullptr); }

    void Expand(int row, float extra) {
        list.ExpandListItem(row, extra);
        // Steps a little past the animation's length, so the rows have come to rest when this
        // returns.
        a.t.StepSeconds(list.expandAnimDuration + 0.1);
    }
    /// The row's centre, in canvas units below the viewport's top.
    float DepthInView(int row) const {
        const engine::RectTransform& p = *list.listItemPlaceholders[static_cast<std::size_t>(row)];
        // Local y grows upwards, so the centre's y is negated to get a depth below the content's
        // top, and the distance the content has moved up is taken off. A centre at -1275 with the
        // content at 500 gives 1275 - 500 = 775.
        return -(p.LocalPosition().y + p.Rect().y + p.Rect().height / 2) - content.AnchoredPosition().y;
    }
    /// Scrolls as a drag would, so that the content's top is `y` above the view's top.
    void ScrollTo(float y) {
        // The normalised position runs from 1 at the top to 0 at the bottom over the part of the
        // content that doesn't fit the view. With content of 10000, a view of 2000 and y = 2000 it
        // is 1 - 2000 / 8000 = 0.75.
        list.listScrollRect->SetVerticalNormalizedPosition(1 - y / (content.Rect().height - ViewHeight()));
    }
    float ViewHeight() const { return list.listScrollRect->Viewport()->Rect().height; }
    float RowHeight(int row) const { return list.listItemPlaceholders[static_cast<std::size_t>(row)]->SizeDelta().y; }
};

TEST_F(ExpandableListTest, ViewsStayOnlyInSightWhileRowsGrowShrinkAndFling) {
    ExpectViewsOnlyInSight(list, "at the start");
    list.ExpandListItem(3, 190);
    EXPECT_TRUE(list.IsExpandingOrCollapsing());
    // The scroll rect is off while rows change height, so a drag can't move the content against
    // the animation. It must be on again afterwards.
    EXPECT_FALSE(list.listScrollRect->Enabled());
    for (int frame = 0; frame < 30; ++frame) {
        a.t.Step();
        ExpectViewsOnlyInSight(list, "expanding, frame " + std::to_string(frame));
    }
    EXPECT_FALSE(list.IsExpandingOrCollapsing());
    EXPECT_TRUE(list.listScrollRect->Enabled());
    EXPECT_TRUE(list.ViewAt(3)->IsExpanded);
    EXPECT_FLOAT_EQ(RowHeight(3), 150 + 190);

    list.listScrollRect->SetVelocity({0, 40000});
    for (int frame = 0; frame < 60; ++frame) {
        a.t.Step();
        ExpectViewsOnlyInSight(list, "fling, frame " + std::to_string(frame));
    }
    const int far = list.topItemIndex + 1;
    // One row is expanded at a time, so this also takes row 3 back from 340 to 150.
    list.ExpandListItem(far, 190);
    for (int frame = 0; frame < 30; ++frame) {
        a.t.Step();
        ExpectViewsOnlyInSight(list, "expanding far, frame " + std::to_string(frame));
    }
    EXPECT_EQ(list.expandedItemIndex, far);
    EXPECT_FLOAT_EQ(RowHeight(3), 150);
    EXPECT_LT(list.listItemPool->PoolObjects().size(), 20u);
}

TEST_F(ExpandableListTest, ExpandingAnotherRowCollapsesTheFirstAndCentresTheNew) {
    Expand(2, 190);
    EXPECT_EQ(content.AnchoredPosition().y, 0) << "a row near the top can't come to the middle";
    Expand(8, 190);
    EXPECT_NEAR(DepthInView(8), ViewHeight() / 2, 1);
    list.ExpandListItem(12, 190);
    EXPECT_TRUE(list.IsExpandingOrCollapsing());
    list.ExpandListItem(14, 190);  // ignored while rows move
    // Row 12 is still the expanded one at the end, so a collapse asked for during the movement is
    // ignored as well.
    list.CollapseListItem(12, false);
    a.t.StepSeconds(list.expandAnimDuration + 0.1);
    EXPECT_EQ(list.expandedItemIndex, 12);
    EXPECT_FLOAT_EQ(RowHeight(2), 150);
    EXPECT_FLOAT_EQ(RowHeight(8), 150);
    EXPECT_FLOAT_EQ(RowHeight(12), 340);
    EXPECT_NEAR(DepthInView(12), ViewHeight() / 2, 1);
    EXPECT_FALSE(list.ViewAt(8)->IsExpanded);
    EXPECT_TRUE(list.ViewAt(12)->IsExpanded);

    // Collapses through the view this time and not through the handler. Index -1 then means that
    // no row is expanded.
    list.ViewAt(12)->Collapse();
    a.t.StepSeconds(list.expandAnimDuration + 0.1);
    EXPECT_EQ(list.expandedItemIndex, -1);
    EXPECT_FLOAT_EQ(RowHeight(12), 150);
    EXPECT_NEAR(DepthInView(12), ViewHeight() / 2, 1);
    EXPECT_TRUE(list.listScrollRect->Enabled());
}

TEST_F(ExpandableListTest, ARowTallerThanTheViewShowsItsTop) {
    Expand(20, ViewHeight() + 400);
    const engine::RectTransform& p = *list.listItemPlaceholders[20];
    // Works like DepthInView but with the row's top edge. Centring a row taller than the view
    // would push its top out of sight, so the top is lined up with the view's top instead.
    const float topDepth = -(p.LocalPosition().y + p.Rect().yMax()) - content.AnchoredPosition().y;
    EXPECT_NEAR(topDepth, 0, 1);
}

TEST_F(ExpandableListTest, AnExpandedRowComingBackFromAboveKeepsTheRowsInSightStill) {
    Expand(10, 190);
    ScrollTo(content.AnchoredPosition().y + 2 * ViewHeight());  // row 10 leaves above
    a.t.Step();
    EXPECT_EQ(list.ViewAt(10), nullptr);
    // Scroll back up in small steps until row 10 enters from above: the row below it must not move.
    for (int step = 0; step < 2000 && list.ViewAt(10) == nullptr; ++step) {
        const float before = list.ViewAt(11) ? DepthInView(11) : 0;
        const bool hadEleven = list.ViewAt(11) != nullptr;
        ScrollTo(content.AnchoredPosition().y - 37);
        a.t.Step();
        if (hadEleven && list.ViewAt(10) != nullptr) {
            // The content moved down by 37, so row 11 must sit exactly 37 lower. If row 10's extra
            // 190 were to push the rows below it as it enters, it would show here.
            EXPECT_NEAR(DepthInView(11), before + 37, 1);
        }
    }
    ASSERT_NE(list.ViewAt(10), nullptr);
    EXPECT_TRUE(list.ViewAt(10)->IsExpanded);
    EXPECT_FLOAT_EQ(RowHeight(10), 340);
    ExpectViewsOnlyInSight(list, "after coming back");
}

}  // namespace
}  // namespace Vexmoor::Words::Testing
