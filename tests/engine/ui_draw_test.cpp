#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

#include "tests/engine/ui_fixture.h"

namespace {

using engine::Object;
using uitest::UiApp;

struct SliceCase {
    const char* name;
    base::Vec2 size;
    std::vector<float> xs, ys;  // the distinct vertex positions, pivot at the centre
    std::size_t vertices, withoutCentre;
};

TEST(UiDraw, NineSliceVerticesKeepTheBordersAtTheirSize) {
    // A 30 × 30 picture with edges left 10, bottom 5, right 8, top 12.
    const std::vector<SliceCase> cases = {
        {"roomy", {200, 100}, {-100, -90, 92, 100}, {-50, -45, 38, 50}, 36, 32},
        // 9 wide is less than 10 + 8: both edges shrink by 9 / 18, to 5 and 4, and the middle
        // column, now empty, is left out.
        {"narrow", {9, 100}, {-4.5f, 0.5f, 4.5f}, {-50, -45, 38, 50}, 24, 24},
    };
    for (const SliceCase& c : cases) {
        UiApp ui;
        Object* canvas = UiApp::MakeCanvas("Canvas");
        platform::Image picture{30, 30, std::vector<std::uint8_t>(30 * 30 * 4, 255)};
        auto sprite = engine::Sprite::FromImage(picture, {10, 5, 8, 12});
        engine::Image* image = UiApp::MakeImage("Panel", canvas, c.size);
        image->SetSprite(sprite);
        image->SetType(engine::Image::Type::Sliced);
        const engine::MeshBuffer& mesh = image->Mesh();
        std::set<float> xs, ys;
        for (const auto& v : mesh.vertices) {
            xs.insert(v.position.x);
            ys.insert(v.position.y);
        }
        EXPECT_EQ(std::vector<float>(xs.begin(), xs.end()), c.xs) << c.name;
        EXPECT_EQ(std::vector<float>(ys.begin(), ys.end()), c.ys) << c.name;
        // The bottom left corner shows the picture's bottom left 10 × 5 pixels.
        const auto& corner = mesh.vertices[1];  // the first quad's top left
        EXPECT_FLOAT_EQ(corner.uv.y, sprite->UvAt({0, 5.0f / 30}).y) << c.name;

        EXPECT_EQ(mesh.vertices.size(), c.vertices) << c.name;
        image->SetFillCenter(false);
        EXPECT_EQ(image->Mesh().vertices.size(), c.withoutCentre) << c.name;
    }
}

TEST(UiDraw, FilledImagesCoverTheirShare) {
    UiApp ui;
    Object* canvas = UiApp::MakeCanvas("Canvas");
    engine::Image* image = UiApp::MakeImage("Bar", canvas, {200, 40});
    image->SetType(engine::Image::Type::Filled);
    image->SetFillMethod(engine::Image::FillMethod::Horizontal);
    image->SetFillAmount(0.25f);
    float right = -1e9f;
    for (const auto& v : image->Mesh().vertices) right = std::max(right, v.position.x);
    EXPECT_FLOAT_EQ(right, -100 + 50);

    image->SetFillMethod(engine::Image::FillMethod::Vertical);
    image->SetFillAmount(0.5f);
    float top = -1e9f;
    for (const auto& v : image->Mesh().vertices) top = std::max(top, v.position.y);
    EXPECT_FLOAT_EQ(top, 0);
}

TEST(UiDraw, ACroppedBackdropKeepsItsPicturesAspectOnAnyShape) {
    struct Case {
        const char* name;
        base::Vec2 size;
        float uMin, uMax, vMin, vMax;  // the share of the picture shown
    };
    // A 40 × 20 picture: a rectangle of its own shape shows it whole; a square one its middle half
    // across; a wide one its middle half upwards.
    const std::vector<Case> cases = {
        {"same shape", {400, 200}, 0, 1, 0, 1},
        {"square", {200, 200}, 0.25f, 0.75f, 0, 1},
        {"wide", {800, 200}, 0, 1, 0.25f, 0.75f},
    };
    for (const Case& c : cases) {
        UiApp ui;
        Object* canvas = UiApp::MakeCanvas("Canvas");
        platform::Image picture{40, 20, std::vector<std::uint8_t>(40 * 20 * 4, 255)};
        auto sprite = engine::Sprite::FromImage(picture, {});
        engine::Image* image = UiApp::MakeImage("Backdrop", canvas, c.size);
        image->SetSprite(sprite);
        image->SetCropToFill(true);
        const engine::MeshBuffer& mesh = image->Mesh();
        ASSERT_EQ(mesh.vertices.size(), 4u) << c.name;
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f, uMin = 1e9f, uMax = -1e9f, vMin = 1e9f, vMax = -1e9f;
        for (const auto& v : mesh.vertices) {
            left = std::min(left, v.position.x), right = std::max(right, v.position.x);
            bottom = std::min(bottom, v.position.y), top = std::max(top, v.position.y);
            uMin = std::min(uMin, v.uv.x), uMax = std::max(uMax, v.uv.x);
            vMin = std::min(vMin, v.uv.y), vMax = std::max(vMax, v.uv.y);
        }
        // The whole rectangle is covered ...
        EXPECT_FLOAT_EQ(right - left, c.size.x) << c.name;
        EXPECT_FLOAT_EQ(top - bottom, c.size.y) << c.name;
        // ... by the part of the picture that keeps its aspect.
        const base::Vec2 lowUv = sprite->UvAt({c.uMin, c.vMin}), highUv = sprite->UvAt({c.uMax, c.vMax});
        EXPECT_NEAR(uMin, std::min(lowUv.x, highUv.x), 1e-5f) << c.name;
        EXPECT_NEAR(uMax, std::max(lowUv.x, highUv.x), 1e-5f) << c.name;
        EXPECT_NEAR(vMin, std::min(lowUv.y, highUv.y), 1e-5f) << c.name;
        EXPECT_NEAR(vMax, std::max(lowUv.y, highUv.y), 1e-5f) << c.name;
    }
}

TEST(UiDraw, AScreenOfArtAndTextIsOneDrawCallAndAStillScreenIsNotWalkedAgain) {
    UiApp ui;
    Object* canvas = UiApp::MakeCanvas("Canvas");
    for (int i = 0; i < 20; ++i) {
        UiApp::MakeImage("Tile" + std::to_string(i), canvas, {40, 40}, {static_cast<float>(i * 45 - 450), 0});
        auto* label = UiApp::MakeRect("Label" + std::to_string(i), canvas, {200, 40}, {0, static_cast<float>(i * 45)})
                          ->AddComponent<engine::Text>();
        label->SetFont(ui.font);
        label->SetText("word " + std::to_string(i));
    }
    ui.t.Step();
    EXPECT_EQ(ui.t.renderer.draws.size(), 1u);
    EXPECT_EQ(ui.Ui().DrawCallCount(), 1u);
    const std::uint64_t walks = ui.Ui().WalkCount();
    ui.t.Step(5);
    EXPECT_EQ(ui.Ui().WalkCount(), walks);
    EXPECT_EQ(ui.t.renderer.draws.size(), 1u);  // drawn again from what was kept

    // Changing a text builds its mesh again without walking the canvas.
    const std::size_t before = ui.t.renderer.draws[0].vertices.size();
    canvas->Find("Label3")->GetComponent<engine::Text>()->SetText("a much longer line");
    ui.t.Step();
    EXPECT_EQ(ui.Ui().WalkCount(), walks);
    EXPECT_GT(ui.t.renderer.draws[0].vertices.size(), before);
}

bool SameVertices(const std::vector<platform::Vertex>& a, const std::vector<platform::Vertex>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const platform::Vertex& x, const platform::Vertex& y) {
        return x.position == y.position && x.color == y.color && x.uv == y.uv;
    });
}

struct PresentCase {
    const char* name;
    std::function<void(Object& canvas)> change;
};

TEST(UiDraw, AStillScreenIsNotPresentedAgainAndEachChangeIsPresentedOnce) {
    const PresentCase cases[] = {
        {"recolour", [](Object& c) { c.Find("A")->GetComponent<engine::Image>()->SetColor({1, 0, 0, 1}); }},
        {"move", [](Object& c) { c.Find("A")->Rect()->SetAnchoredPosition({30, 0}); }},
        {"hide", [](Object& c) { c.Find("B")->SetActive(false); }},
        {"reorder", [](Object& c) { c.Find("A")->SetAsLastSibling(); }},
        {"reparent", [](Object& c) { c.Find("A")->SetParent(c.Find("B")); }},
        {"fade", [](Object& c) { c.AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f); }},
        {"text", [](Object& c) { c.Find("Label")->GetComponent<engine::Text>()->SetText("other"); }},
    };
    for (const PresentCase& test : cases) {
        UiApp ui;
        Object* canvas = UiApp::MakeCanvas("Canvas");
        UiApp::MakeImage("A", canvas, {40, 40}, {-100, 0})->SetColor({0, 0, 1, 1});
        UiApp::MakeImage("B", canvas, {40, 40}, {100, 0});
        auto* label = UiApp::MakeRect("Label", canvas, {200, 40}, {0, 200})->AddComponent<engine::Text>();
        label->SetFont(ui.font);
        label->SetText("word");
        ui.t.Step();
        const int first = ui.t.renderer.framesDrawn;
        const auto shown = ui.t.renderer.draws;
        ui.t.Step(10);
        EXPECT_EQ(ui.t.renderer.framesDrawn, first) << test.name;
        EXPECT_EQ(ui.Ui().PresentCount(), static_cast<std::uint64_t>(first)) << test.name;
        test.change(*canvas);
        ui.t.Step(10);
        EXPECT_EQ(ui.t.renderer.framesDrawn, first + 1) << test.name;
        ASSERT_FALSE(ui.t.renderer.draws.empty()) << test.name;
        EXPECT_FALSE(SameVertices(ui.t.renderer.draws.front().vertices, shown.front().vertices))
            << test.name << ": the new frame shows the change";
    }
}

struct DriftCase {
    const char* name;
    float pixelsPerFrame;
    int frames;
    int presentedWhileMoving;
    int presentedOnRest;  // the frame after the motion stopped
};

TEST(UiDraw, ShiftsBelowHalfAPixelWaitWhileThingsMoveAndTheRestingPlaceIsShownExactly) {
    const DriftCase cases[] = {
        {"a fifth of a pixel a frame", 0.2f, 10, 3, 1},  // shown at 0.6, 1.2 and 1.8, then at rest at 2
        {"a third of a pixel once", 0.3f, 1, 0, 1},
        {"two pixels a frame", 2, 5, 5, 0},
    };
    for (const DriftCase& test : cases) {
        UiApp ui;
        Object* canvas = UiApp::MakeCanvas("Canvas");
        engine::Image* image = UiApp::MakeImage("Cloud", canvas, {40, 40});
        ui.t.Step();
        const int first = ui.t.renderer.framesDrawn;
        const float startX = ui.t.renderer.draws.at(0).vertices.at(0).position.x;
        for (int f = 1; f <= test.frames; ++f) {
            image->RectT()->SetAnchoredPosition({test.pixelsPerFrame * static_cast<float>(f), 0});
            ui.t.Step();
        }
        EXPECT_EQ(ui.t.renderer.framesDrawn, first + test.presentedWhileMoving) << test.name;
        ui.t.Step(5);
        EXPECT_EQ(ui.t.renderer.framesDrawn, first + test.presentedWhileMoving + test.presentedOnRest) << test.name;
        EXPECT_NEAR(ui.t.renderer.draws.at(0).vertices.at(0).position.x,
                    startX + test.pixelsPerFrame * static_cast<float>(test.frames), 1e-4f)
            << test.name << ": the picture at rest is exact";
    }
}

/// The colour each vertex of a one-colour image is drawn with; none when it is not drawn.
std::optional<std::uint32_t> DrawnColour(const UiApp& ui, std::uint32_t rgbOf) {
    for (const auto& draw : ui.t.renderer.draws) {
        for (const platform::Vertex& v : draw.vertices) {
            if ((v.color & 0x00FFFFFFu) == (rgbOf & 0x00FFFFFFu)) return v.color;
        }
    }
    return std::nullopt;
}

struct FadeCase {
    const char* name;
    float outer, inner;
    bool innerIgnoresParents;
    float expectedInner, expectedNested;  // 0: not drawn
};

TEST(UiDraw, AGroupFadeReachesWhatItCoversWithoutAWalk) {
    const FadeCase cases[] = {
        {"outer halves both", 0.5f, 1, false, 0.5f, 0.5f},
        {"nested groups multiply", 0.5f, 0.5f, false, 0.25f, 0.5f},
        {"a group that ignores those above", 0.5f, 0.25f, true, 0.25f, 0.5f},
        {"faded out is not drawn", 0, 1, false, 0, 0},
        {"faded back in", 1, 1, false, 1, 1},
    };
    const base::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    for (const FadeCase& test : cases) {
        UiApp ui;
        Object* canvas = UiApp::MakeCanvas("Canvas");
        Object* outerObject = UiApp::MakeRect("Outer", canvas, {400, 400});
        auto* outer = outerObject->AddComponent<engine::CanvasGroup>();
        Object* innerObject = UiApp::MakeRect("Inner", outerObject, {400, 400});
        auto* inner = innerObject->AddComponent<engine::CanvasGroup>();
        inner->SetIgnoreParentGroups(test.innerIgnoresParents);
        UiApp::MakeImage("InInner", innerObject, {40, 40}, {-100, 0})->SetColor(red);
        // A canvas drawn on its own still fades with the group above it.
        Object* nestedObject = UiApp::MakeRect("Nested", outerObject, {400, 400});
        nestedObject->AddComponent<engine::Canvas>()->SetOverrideSorting(true);
        UiApp::MakeImage("InNested", nestedObject, {40, 40}, {100, 0})->SetColor(blue);
        if (test.outer == 1 && test.inner == 1) outer->SetAlpha(0.3f);  // so that coming back is a change
        ui.t.Step();
        const std::uint64_t walks = ui.Ui().WalkCount();
        outer->SetAlpha(test.outer);
        inner->SetAlpha(test.inner);
        ui.t.Step();
        EXPECT_EQ(ui.Ui().WalkCount(), walks) << test.name;
        const auto expect = [&](std::uint32_t rgb, float alpha, const char* which) {
            const auto drawn = DrawnColour(ui, rgb);
            if (alpha == 0) {
                EXPECT_FALSE(drawn) << test.name << ": " << which;
                return;
            }
            ASSERT_TRUE(drawn) << test.name << ": " << which;
            EXPECT_EQ(*drawn >> 24, engine::PackColor({0, 0, 0, alpha}) >> 24) << test.name << ": " << which;
        };
        expect(engine::PackColor(red), test.expectedInner, "under both groups");
        expect(engine::PackColor(blue), test.expectedNested, "on the nested canvas");
    }
}

TEST(UiDraw, AScrollingListWalksOnlyWhenItsViewsChangeAndDrawsWhatIsInSight) {
    UiApp ui;
    Object* canvas = UiApp::MakeCanvas("Canvas");
    Object* viewport = UiApp::MakeRect("Viewport", canvas, {400, 300});
    viewport->AddComponent<engine::RectClip>();
    Object* content = UiApp::MakeRect("Content", viewport, {400, 100000});
    // Many bare rows and two that hold a view; only what the mask lets through is drawn.
    std::vector<Object*> rows;
    for (int i = 0; i < 1000; ++i) rows.push_back(UiApp::MakeRect("Row", content, {400, 100}, {0, 49950.0f - 100.0f * i}));
    engine::Image* view = UiApp::MakeImage("View", rows[0], {400, 100});
    UiApp::MakeImage("Other", rows[500], {400, 100});
    content->Rect()->SetAnchoredPosition({0, -49850});  // row 0 at the viewport's top
    ui.t.Step();
    ASSERT_EQ(ui.t.renderer.draws.size(), 1u);
    EXPECT_EQ(ui.t.renderer.draws[0].vertices.size(), 4u);  // the view; the other row is out of sight
    const float top = ui.t.renderer.draws[0].vertices[0].position.y;
    const std::uint64_t walks = ui.Ui().WalkCount();

    // Scrolling moves the view without walking the rows again.
    content->Rect()->SetAnchoredPosition({0, -49800});
    ui.t.Step();
    EXPECT_EQ(ui.Ui().WalkCount(), walks);
    EXPECT_FLOAT_EQ(ui.t.renderer.draws[0].vertices[0].position.y, top - 50);

    // Moving the view into another row walks again, and the view is drawn where that row is.
    view->GetObject().SetParent(rows[1], false);
    ui.t.Step();
    EXPECT_EQ(ui.Ui().WalkCount(), walks + 1);
    EXPECT_FLOAT_EQ(ui.t.renderer.draws[0].vertices[0].position.y, top + 50);

    // A row scrolled out of sight and back is drawn again.
    content->Rect()->SetAnchoredPosition({0, 0});
    ui.t.Step();
    ASSERT_EQ(ui.t.renderer.draws.size(), 1u);
    EXPECT_NE(ui.t.renderer.draws[0].vertices[0].position.y, top + 50);  // row 500's view
    content->Rect()->SetAnchoredPosition({0, -49800});
    ui.t.Step();
    EXPECT_FLOAT_EQ(ui.t.renderer.draws[0].vertices[0].position.y, top + 50);
    EXPECT_EQ(ui.Ui().WalkCount(), walks + 1);
}

TEST(UiDraw, ClippingAndFadingReachTheRenderer) {
    UiApp ui;
    Object* canvas = UiApp::MakeCanvas("Canvas");
    engine::Image* viewport = UiApp::MakeImage("Viewport", canvas, {200, 100});
    viewport->GetObject().AddComponent<engine::RectClip>();
    engine::Image* inside = UiApp::MakeImage("Inside", &viewport->GetObject(), {50, 50});
    inside->SetColor({1, 0, 0, 1});
    UiApp::MakeImage("Gone", &viewport->GetObject(), {50, 50}, {0, 500});  // outside the mask: not drawn
    auto* group = viewport->GetObject().AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.5f);
    ui.t.Step();
    ASSERT_EQ(ui.t.renderer.draws.size(), 2u);  // the viewport unclipped, then what it clips
    const auto& clipped = ui.t.renderer.draws[1];
    // The mask's rectangle in pixels from the top left: x 440 to 640, y 910 to 1010.
    EXPECT_EQ(clipped.clip.x, 440);
    EXPECT_EQ(clipped.clip.y, 910);
    EXPECT_EQ(clipped.clip.width, 200);
    EXPECT_EQ(clipped.clip.height, 100);
    EXPECT_EQ(clipped.vertices.size(), 4u);
    EXPECT_EQ(clipped.vertices[0].color, engine::PackColor({1, 0, 0, 0.5f}));
}

TEST(UiDraw, TextWrapsAlignsAndFitsTheBestSize) {
    UiApp ui;
    Object* canvas = UiApp::MakeCanvas("Canvas");
    auto* text = UiApp::MakeRect("Text", canvas, {100, 40})->AddComponent<engine::Text>();
    text->SetFont(ui.font);
    text->SetFontSize(20);
    text->SetText("hello world");  // 11 glyphs of advance 10 do not fit in 100
    EXPECT_EQ(text->LineCount(), 2);
    // Upper left: the first glyph's top is at the rectangle's top (y = 20), its left at x = −50.
    const auto& first = text->Mesh().vertices;
    EXPECT_FLOAT_EQ(first[0].position.x, -50);
    EXPECT_FLOAT_EQ(first[1].position.y, 20);  // the glyph is as tall as the ascent, 16
    text->SetAlignment(engine::TextAnchor::LowerRight);
    // "world" ends at the right edge; the last line's baseline is the bottom plus the descent, 4.
    const auto& lower = text->Mesh().vertices;
    EXPECT_FLOAT_EQ(lower.back().position.x, 50);
    EXPECT_FLOAT_EQ(lower.back().position.y, -20 + 4);

    // Best fit: one line of 11 glyphs fits up to a pixel size of 19 (advance 9); at 20 it wraps
    // into two lines, 40 high, which a rectangle 22 high can't hold.
    text->RectT()->SetSizeDelta({100, 22});
    text->SetBestFit(true, 10, 40);
    EXPECT_EQ(text->LineCount(), 1);
    EXPECT_EQ(text->FontSizeUsed(), 19);

    // Tags count only in a rich text; a coloured word has the tag's colour.
    auto* rich = UiApp::MakeRect("Rich", canvas, {400, 40})->AddComponent<engine::RichText>();
    rich->SetFont(ui.font);
    rich->SetText("a<color=#00ff00ff>b</color>");
    const auto& glyphs = rich->Mesh().vertices;
    ASSERT_EQ(glyphs.size(), 8u);
    EXPECT_EQ(glyphs[4].color, (base::Color{0, 1, 0, 1}));
    EXPECT_EQ(glyphs[0].color, base::Color::White());
}

}  // namespace

namespace {

TEST(UiDraw, SceneDataNamesSpritesAndFontsByAddress) {
    UiApp ui;
    auto tile = engine::Sprite::FromImage({2, 2, std::vector<std::uint8_t>(16, 255)});
    engine::Assets::Current().Add("art/tile", tile);
    engine::Assets::Current().Add("fonts/body", ui.font);
    Object* canvas = UiApp::MakeCanvas("Canvas");
    engine::Image* image = UiApp::MakeImage("Tile", canvas, {10, 10});
    const engine::TypeInfo& type = engine::TypeOf<engine::Image>();
    EXPECT_TRUE(engine::SetFieldByName(type, image, "sprite", base::Json("art/tile")));
    EXPECT_EQ(image->GetSprite(), tile);
    EXPECT_EQ(type.FindField("sprite")->write(image), base::Json("art/tile"));
    EXPECT_FALSE(engine::SetFieldByName(type, image, "sprite", base::Json("art/missing")));

    auto* text = UiApp::MakeRect("Label", canvas, {10, 10})->AddComponent<engine::Text>();
    EXPECT_TRUE(engine::SetFieldByName(engine::TypeOf<engine::Text>(), text, "font", base::Json("fonts/body")));
    EXPECT_EQ(text->GetFont(), ui.font);
    EXPECT_EQ(ui.font->address, "fonts/body");
}

}  // namespace
