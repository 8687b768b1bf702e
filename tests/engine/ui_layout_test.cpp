#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "engine/ui/landscape_rect.h"
#include "engine/ui/layout.h"
#include "tests/engine/ui_fixture.h"

namespace {

using engine::Object;
using uitest::UiApp;

/// A rectangle's corners in its parent's units: (xMin, yMin, xMax, yMax).
std::array<float, 4> InParent(const Object& o) {
    const auto corners = o.Rect()->WorldCorners();
    const base::Affine2 toParent = o.Parent()->GetTransform().WorldMatrix().Inverse();
    const base::Vec2 low = toParent.Apply(corners[0]), high = toParent.Apply(corners[2]);
    return {low.x, low.y, high.x, high.y};
}

void ExpectBox(const Object& o, std::array<float, 4> expected) {
    const auto box = InParent(o);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(box[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(i)], 0.01f) << o.Name() << " corner value " << i;
}

TEST(UiLayout, NestedAnchorsAndPivotsPlaceRectangles) {
    UiApp ui;
    Object* canvas = UiApp::MakeCanvas("Canvas");
    ui.t.Step();
    // The canvas covers the screen at scale 1: its units are pixels, origin at the bottom left.
    Object* panel = UiApp::MakeRect("Panel", canvas, {-100, -50}, {20, 10});
    panel->Rect()->SetAnchors({0, 0}, {1, 0.5f});
    panel->Rect()->SetPivot({0, 0});
    // Size (1080 − 100, 960 − 50) = (980, 910); the pivot sits at the bottom left anchor plus (20, 10).
    Object* badge = UiApp::MakeRect("Badge", panel, {200, 100}, {-10, -30});
    badge->Rect()->SetAnchors({0.5f, 1}, {0.5f, 1});
    badge->Rect()->SetPivot({1, 0});
    // The badge's pivot (its bottom right corner) is at the panel's top centre (490, 910) plus (−10, −30).
    const auto panelCorners = panel->Rect()->WorldCorners();
    EXPECT_FLOAT_EQ(panelCorners[0].x, 20);
    EXPECT_FLOAT_EQ(panelCorners[0].y, 10);
    EXPECT_FLOAT_EQ(panelCorners[2].x, 1000);
    EXPECT_FLOAT_EQ(panelCorners[2].y, 920);
    ExpectBox(*badge, {280, 880, 480, 980});

    // A screen twice as wide matches the reference width: 2 pixels a unit.
    ui.t.renderer.width = 2160;
    ui.t.renderer.height = 3840;
    ui.t.Step();
    EXPECT_FLOAT_EQ(canvas->GetComponent<engine::Canvas>()->ScaleFactor(), 2);
    EXPECT_FLOAT_EQ(badge->Rect()->WorldCorners()[2].x, 2 * (20 + 480));
}

TEST(UiLayout, ALandscapeRectPlacesItselfAnewAtEveryTurnOfTheWindow) {
    UiApp ui;
    Object* canvas = UiApp::MakeCanvas("Canvas");
    Object* screen = Object::Create("Screen", canvas);
    screen->Rect()->SetAnchors({0, 0}, {1, 1});
    screen->Rect()->SetSizeDelta({0, 0});
    // Portrait: the top half, full width. Landscape: the left half, full height.
    Object* board = Object::Create("Board", screen);
    board->Rect()->SetAnchors({0, 0.5f}, {1, 1});
    board->Rect()->SetSizeDelta({0, 0});
    auto* turn = board->AddComponent<engine::LandscapeRect>();
    turn->landscape.anchorMin = {0, 0};
    turn->landscape.anchorMax = {0.5f, 1};
    turn->landscape.sizeDelta = {-20, 0};
    // A wide group inside a portrait window is no reason to turn.
    Object* wide = UiApp::MakeRect("Wide", screen, {1000, 200});
    Object* prompt = UiApp::MakeRect("Prompt", wide, {800, 100});
    prompt->AddComponent<engine::LandscapeRect>()->landscape.sizeDelta = {400, 100};
    ui.t.Step();
    EXPECT_FALSE(turn->Applied());
    EXPECT_FALSE(prompt->GetComponent<engine::LandscapeRect>()->Applied());
    ExpectBox(*board, {-540, 0, 540, 960});

    ui.t.renderer.width = 1920;
    ui.t.renderer.height = 1080;
    ui.t.Step();
    ui.t.Step();
    ASSERT_TRUE(turn->Applied());
    const auto box = InParent(*board);
    EXPECT_NEAR(box[2] - box[0], screen->Rect()->Rect().width / 2 - 20, 0.01f);
    EXPECT_NEAR(box[3] - box[1], screen->Rect()->Rect().height, 0.01f);
    EXPECT_NEAR(box[0], -screen->Rect()->Rect().width / 2 + 10, 0.01f);
    // What moves it between turns (an animation) is left alone.
    board->Rect()->SetAnchoredPosition({0, 40});
    ui.t.Step();
    EXPECT_NEAR(InParent(*board)[1], box[1] + 40, 0.01f);

    ui.t.renderer.width = 1080;
    ui.t.renderer.height = 1920;
    ui.t.Step();
    ui.t.Step();
    EXPECT_FALSE(turn->Applied());
    ExpectBox(*board, {-540, 0, 540, 960});
}

TEST(UiLayout, ADialogsCanvasMatchesTheHeightOfALandscapeWindow) {
    engine::CanvasScaler scaler;
    scaler.matchWidthOrHeight = 0.5f;
    // Portrait: the blend of width and height, whatever the landscape setting.
    EXPECT_NEAR(scaler.ScaleFor(540, 960), 0.5f, 1e-4f);
    scaler.landscapeMatchWidthOrHeight = 1;
    EXPECT_NEAR(scaler.ScaleFor(540, 960), 0.5f, 1e-4f);
    // Landscape: 1920 units of height fit the window's 600 pixels, so a tall dialog stays whole.
    EXPECT_NEAR(scaler.ScaleFor(900, 600), 600.0f / 1920, 1e-4f);
    scaler.landscapeMatchWidthOrHeight = -1;
    EXPECT_NEAR(scaler.ScaleFor(900, 600), std::sqrt(900.0f / 1080 * 600.0f / 1920), 1e-4f);
}

TEST(UiLayout, AVerticalGroupUsesPaddingSpacingAndChildAlignment) {
    UiApp ui;
    Object* canvas = UiApp::MakeCanvas("Canvas");
    Object* group = UiApp::MakeRect("Group", canvas, {400, 300});
    auto* layout = group->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetPadding({10, 20, 30, 40});  // left, right, top, bottom
    layout->SetSpacing(5);
    layout->SetChildAlignment(engine::TextAnchor::UpperCenter);
    layout->SetChildForceExpand(false, false);
    Object* a = UiApp::MakeRect("A", group, {100, 50});
    Object* b = UiApp::MakeRect("B", group, {200, 60});
    Object* hidden = UiApp::MakeRect("Hidden", group, {50, 50});
    hidden->SetActive(false);
    const std::uint64_t passes = ui.Ui().LayoutPassCount();
    ui.t.Step();
    EXPECT_EQ(ui.Ui().LayoutPassCount(), passes + 1);
    // Down the column: the children take 30 + 50 + 5 + 60 + 40 = 185 of 300; aligned to the top
    // they start at the top padding, 30. The group's top is at y = 150, so A spans 120 to 70 and
    // B (at 30 + 50 + 5 = 85) spans 65 to 5.
    // Across: the space is 400 − 30 = 370 and each child keeps its width, centred in it:
    // A starts at 10 + (400 − 130) / 2 = 145 from the left (x = −55), B at 10 + (400 − 230) / 2 = 95.
    ExpectBox(*a, {-55, 70, 45, 120});
    ExpectBox(*b, {-105, 5, 95, 65});

    // A still screen runs no layout; showing a child runs one, and it joins the column.
    ui.t.Step(3);
    EXPECT_EQ(ui.Ui().LayoutPassCount(), passes + 1);
    hidden->SetActive(true);
    ui.t.Step();
    EXPECT_EQ(ui.Ui().LayoutPassCount(), passes + 2);
    ExpectBox(*hidden, {-30, -50, 20, 0});  // 150 from the top; 10 + (400 − 80) / 2 = 170 from the left
}

struct ColumnCase {
    const char* name;
    std::function<void(std::vector<Object*>& rows)> change;
    float thirdTop;  // the top of the row third from the top afterwards, in the column's units
};

TEST(UiLayout, ALongColumnLaysOutAgainOnlyWhenItsRowsChange) {
    const ColumnCase cases[] = {
        {"a row grows", [](std::vector<Object*>& rows) { rows[1]->Rect()->SetSizeDelta({100, 150}); }, -250},
        {"a row moves up", [](std::vector<Object*>& rows) { rows[3]->SetSiblingIndex(1); }, -200},
        {"a row goes", [](std::vector<Object*>& rows) { Object::Destroy(rows[0]); }, -200},
        {"a row is hidden", [](std::vector<Object*>& rows) { rows[1]->SetActive(false); }, -200},
        {"a row is moved out", [](std::vector<Object*>& rows) { rows[0]->SetParent(nullptr); }, -200},
    };
    for (const ColumnCase& test : cases) {
        UiApp ui;
        Object* canvas = UiApp::MakeCanvas("Canvas");
        Object* column = UiApp::MakeRect("Column", canvas, {100, 200000});
        column->Rect()->SetPivot({0.5f, 1});
        auto* layout = column->AddComponent<engine::VerticalLayoutGroup>();
        layout->SetChildForceExpand(false, false);
        std::vector<Object*> rows;
        for (int i = 0; i < 2000; ++i) rows.push_back(UiApp::MakeRect("Row" + std::to_string(i), column, {100, 100}));
        ui.t.Step(2);
        const auto top = [](const Object& row) { return InParent(row)[3]; };
        EXPECT_NEAR(top(*rows[2]), -200, 0.01f) << test.name;
        // Scrolling the column moves it without laying it out.
        const std::uint64_t passes = ui.Ui().LayoutPassCount();
        column->Rect()->SetAnchoredPosition({0, 500});
        ui.t.Step(2);
        EXPECT_EQ(ui.Ui().LayoutPassCount(), passes) << test.name;

        test.change(rows);
        ui.t.Step(2);
        EXPECT_GT(ui.Ui().LayoutPassCount(), passes) << test.name;
        std::vector<Object*> now;
        for (std::size_t i = 0; i < column->ChildCount(); ++i) {
            Object* row = column->Child(i);
            if (!row->IsDestroyed() && row->ActiveSelf()) now.push_back(row);
        }
        ASSERT_GE(now.size(), 3u) << test.name;
        EXPECT_NEAR(top(*now[2]), test.thirdTop, 0.01f) << test.name;
    }
}

TEST(UiLayout, ControlledChildrenShareTheRestByFlexibleSize) {
    UiApp ui;
    Object* canvas = UiApp::MakeCanvas("Canvas");
    Object* row = UiApp::MakeRect("Row", canvas, {500, 100});
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetChildControl(true, true);
    layout->SetChildForceExpand(false, true);
    layout->SetSpacing(10);
    Object* fixed = UiApp::MakeRect("Fixed", row, {0, 0});
    auto* fixedElement = fixed->AddComponent<engine::LayoutElement>();
    fixedElement->preferredWidth = 100;
    Object* one = UiApp::MakeRect("One", row, {0, 0});
    one->AddComponent<engine::LayoutElement>()->flexibleWidth = 1;
    Object* three = UiApp::MakeRect("Three", row, {0, 0});
    three->AddComponent<engine::LayoutElement>()->flexibleWidth = 3;
    ui.t.Step();
    // 500 − 100 − 2 × 10 = 380 left over, shared 1 : 3 as 95 and 285.
    ExpectBox(*fixed, {-250, -50, -150, 50});
    ExpectBox(*one, {-140, -50, -45, 50});
    ExpectBox(*three, {-35, -50, 250, 50});
}

TEST(UiLayout, AGridWithAContentSizeFitterSizesItselfToItsCells) {
    UiApp ui;
    Object* canvas = UiApp::MakeCanvas("Canvas");
    Object* grid = UiApp::MakeRect("Grid", canvas, {320, 200});
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    layout->SetPadding({10, 10, 10, 10});
    layout->SetCellSize({100, 50});
    layout->SetSpacing({5, 5});
    layout->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, 3);
    std::vector<Object*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(UiApp::MakeRect("Cell" + std::to_string(i), grid, {10, 10}));
    ui.t.Step();
    // Three columns from the top left at 10 + 105 × column, 10 + 55 × row; the grid's left edge is
    // x = −160 and its top y = 100, so cell 4 (column 1, row 1) spans x −45 to 55, y −15 to 35.
    ExpectBox(*cells[4], {-45, -15, 55, 35});
    ExpectBox(*cells[0], {-150, 40, -50, 90});

    auto* fitter = grid->AddComponent<engine::ContentSizeFitter>();
    fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    ui.t.Step();
    // Preferred: 20 + 3 × 105 − 5 = 330 wide, 20 + 2 × 55 − 5 = 125 high; the left edge is now
    // −165 and the top 62.5.
    EXPECT_FLOAT_EQ(grid->Rect()->Rect().width, 330);
    EXPECT_FLOAT_EQ(grid->Rect()->Rect().height, 125);
    ExpectBox(*cells[4], {-50, -52.5f, 50, -2.5f});

    // An immediate rebuild answers at once, without waiting for the layout stage.
    cells[4]->SetActive(false);
    cells[3]->SetActive(false);
    engine::LayoutPass::LayOutNow(*grid->Rect());
    EXPECT_FLOAT_EQ(grid->Rect()->Rect().height, 70);  // one row: 20 + 50
}

TEST(UiLayout, AFitterAroundATextFollowsTheText) {
    UiApp ui;
    Object* canvas = UiApp::MakeCanvas("Canvas");
    Object* label = UiApp::MakeRect("Label", canvas, {10, 10});
    auto* text = label->AddComponent<engine::Text>();
    text->SetFont(ui.font);
    text->SetFontSize(20);
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    auto* fitter = label->AddComponent<engine::ContentSizeFitter>();
    fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    text->SetText("hello");
    ui.t.Step();
    // Five glyphs of advance 10; one line as tall as the font size.
    EXPECT_FLOAT_EQ(label->Rect()->Rect().width, 50);
    EXPECT_FLOAT_EQ(label->Rect()->Rect().height, 20);
    text->SetText("hello\nworld!");
    ui.t.Step();
    EXPECT_FLOAT_EQ(label->Rect()->Rect().width, 60);
    EXPECT_FLOAT_EQ(label->Rect()->Rect().height, 40);
}

// A list of sections, each a column that fits itself to its rows, inside a column that fits itself
// and leaves its children's sizes alone (a shop's categories in its scroll content): a row added to
// the last section lengthens the outer column at once, so that the last row can be reached.
TEST(UiLayout, AColumnCountsTheNewSizeOfASectionThatFitsItselfToItsRows) {
    UiApp ui;
    Object* canvas = UiApp::MakeCanvas("Canvas");
    auto column = [](Object* o, float padding) {
        auto* layout = o->AddComponent<engine::VerticalLayoutGroup>();
        layout->SetChildAlignment(engine::TextAnchor::UpperCenter);
        layout->SetPadding({0, 0, static_cast<int>(padding), static_cast<int>(padding)});
        layout->SetSpacing(10);
        auto* fitter = o->AddComponent<engine::ContentSizeFitter>();
        fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    };
    Object* content = UiApp::MakeRect("Content", canvas, {400, 0});
    content->Rect()->SetPivot({0.5f, 1});
    column(content, 5);
    std::vector<Object*> sections;
    for (int i = 0; i < 2; ++i) {
        Object* section = UiApp::MakeRect("Section" + std::to_string(i), content, {400, 0});
        section->Rect()->SetPivot({0.5f, 1});
        column(section, 0);
        UiApp::MakeRect("Row", section, {400, 100});
        sections.push_back(section);
    }
    ui.t.Step();
    // 5 + 100 + 10 + 100 + 5.
    EXPECT_FLOAT_EQ(content->Rect()->Rect().height, 220);
    UiApp::MakeRect("Row", sections[1], {400, 50});
    ui.t.Step();
    EXPECT_FLOAT_EQ(sections[1]->Rect()->Rect().height, 160);
    EXPECT_FLOAT_EQ(content->Rect()->Rect().height, 280) << "5 + 100 + 10 + 160 + 5";
    ui.t.Step(3);
    EXPECT_FLOAT_EQ(content->Rect()->Rect().height, 280);
    ExpectBox(*sections[1], {-200, -275, 200, -115});
}

}  // namespace
