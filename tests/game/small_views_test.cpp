/*
 * Checks small view components by what they produce: glyph corners in a mesh, a local scale, and
 * the transform or colour that a tween writes. The tween tests create a tween, step one frame, and
 * then move time on by a known part of its duration. Durations are given to Tween in milliseconds
 * but to StepSeconds() in seconds, so 0.5 is half way through 1000.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/text/font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/widgets/level_preview_text.h"
#include "game/widgets/tween.h"
#include "tests/engine/ui_fixture.h"
#include "tests/game/kit_fixture.h"

namespace Vexmoor::Words::Testing {
namespace {

using engine::Object;
using Glyphweave::Tween;

TEST(LevelPreviewText, CharactersStandUprightOnTheCircleFromTheTopCounterClockwise) {
    uitest::UiApp ui;
    Object* canvas = uitest::UiApp::MakeCanvas("Canvas");
    // With a radius of 0 all four expected centres fall on the origin, so that case shows that a
    // circle without size still gives whole glyphs.
    for (const float radius : {100.0f, 0.0f}) {
        auto* text = Object::Create("preview", canvas)->AddComponent<Glyphweave::LevelPreviewText>();
        text->SetFont(ui.font);
        text->SetFontSize(40);
        text->radius = radius;
        text->SetText("ABCD");
        ui.t.Step();
        const engine::MeshBuffer& mesh = text->Mesh();
        // Each of the four glyphs has four vertices. Vertices 0 and 2 are opposite corners, so
        // their mean is the glyph's centre.
        ASSERT_EQ(mesh.vertices.size(), 16u);
        // Four characters are 90 degrees apart. With radius 100, A is at (0, 100), B at (-100, 0),
        // C at (0, -100) and D at (100, 0).
        const base::Vec2 expected[] = {{0, radius}, {-radius, 0}, {0, -radius}, {radius, 0}};
        for (std::size_t k = 0; k < 4; ++k) {
            const base::Vec2 low = mesh.vertices[k * 4].position, high = mesh.vertices[k * 4 + 2].position;
            EXPECT_NEAR((low.x + high.x) / 2, expected[k].x, 1e-3) << radius << " #" << k;
            EXPECT_NEAR((low.y + high.y) / 2, expected[k].y, 1e-3) << radius << " #" << k;
            EXPECT_NEAR(high.x - low.x, 20, 1e-3) << "the glyph keeps its size";
            // The first two vertices share one x, so the left edge is vertical: glyphs are moved
            // round the circle, not turned with it.
            EXPECT_EQ(mesh.vertices[k * 4 + 1].position.x, low.x) << "upright";
        }
    }
}

TEST(ScaleToFit, ShrinksToTheParentAndNeverGrows) {
    KitApp kit;
    Object* parent = Object::Create("slot");
    parent->Rect()->SetSizeDelta({200, 100});
    struct Case {
        base::Vec2 size;
        float scale;
    };
    // The scale is the smaller of the two ratios, capped at 1. For 400 by 50 in a 200 by 100 slot
    // they are 0.5 and 2, giving 0.5; for 50 by 50 they are 4 and 2, giving 1.
    for (const Case c : {Case{{400, 50}, 0.5f}, Case{{100, 400}, 0.25f}, Case{{50, 50}, 1}}) {
        Object* child = Object::Create("art", parent);
        child->Rect()->SetSizeDelta(c.size);
        child->AddComponent<Glyphweave::ScaleToFit>();
        kit.t.Step();
        EXPECT_FLOAT_EQ(child->GetTransform().LocalScale().x, c.scale) << c.size.x;
        EXPECT_FLOAT_EQ(child->GetTransform().LocalScale().y, c.scale) << c.size.x;
    }
    // This is the first case's child, already fitted at 0.5. At 800 wide it needs 200 / 800 =
    // 0.25, so the fit has to be worked out again after the first frame.
    Object* grown = parent->Child(0);
    grown->Rect()->SetSizeDelta({800, 50});
    kit.t.Step();
    EXPECT_FLOAT_EQ(grown->GetTransform().LocalScale().x, 0.25f) << "a later change of size is taken up";

    // With neither a parent nor a rectangle there is nothing to fit into, and the scale stays 1.
    Object* loose = Object::Create("loose", nullptr, false);
    loose->AddComponent<Glyphweave::ScaleToFit>();
    kit.t.Step();
    EXPECT_FLOAT_EQ(loose->GetTransform().LocalScale().x, 1);
}

TEST(Tween, RunsOnTheWallClockAndEndsOrLoopsByItsLoopType) {
    KitApp kit;
    Object* o = Object::Create("card");
    struct Case {
        Tween::LoopType loop;
        bool removed;
        float afterEnd;
    };
    // None leaves the end value 10 and removes the tween, Reset is back at 0 in the frame its
    // cycle ends, and Reverse stands at 10 before it turns round.
    for (const Case c : {Case{Tween::LoopType::None, true, 10}, Case{Tween::LoopType::Reset, false, 0},
                         Case{Tween::LoopType::Reverse, false, 10}}) {
        int finished = 0;
        Tween* tween = Tween::ScaleX(o->GetTransform(), 0, 10, 1000, Tween::TweenStyle::Linear, c.loop);
        tween->SetFinishCallback([&finished](Object*) { ++finished; });
        engine::Ref<Tween> alive = tween;
        kit.t.Step();
        kit.t.StepSeconds(0.5);
        EXPECT_NEAR(o->GetTransform().LocalScale().x, 5, 0.2) << static_cast<int>(c.loop);
        // Stops in the very frame that calls back, because a looping tween moves away from the
        // checked value in later frames. The limit of 60 keeps a tween that never finishes from
        // hanging the test.
        for (int frame = 0; frame < 60 && finished == 0; ++frame) kit.t.Step();
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(!alive, c.removed);
        EXPECT_NEAR(o->GetTransform().LocalScale().x, c.afterEnd, 1e-4) << "the frame it ends in";
        if (c.removed) continue;
        kit.t.StepSeconds(1.0);
        EXPECT_EQ(finished, 2) << "every cycle calls back";
        // The callback holds a reference to this round's counter, so a looping tween has to be
        // gone before the round ends. It would also be reused by the next round's request on the
        // same object.
        Tween::RemoveAllTweens(*o);
        kit.t.Step();
    }
}

TEST(Tween, ASecondRequestReusesTheComponentWithoutRestartingItsClock) {
    KitApp kit;
    Object* o = Object::Create("card");
    Tween* first = Tween::PositionX(o->GetTransform(), 0, 100, 1000, Tween::TweenStyle::Linear, true, Tween::LoopType::None);
    kit.t.Step();
    kit.t.StepSeconds(0.5);
    // Half the time has passed, so the new range 0 to 200 gives 100. Keeping the old end would
    // give 50, and restarting the clock would give about 0.
    Tween* second = Tween::PositionX(o->GetTransform(), 0, 200, 1000, Tween::TweenStyle::Linear, true, Tween::LoopType::None);
    EXPECT_EQ(first, second);
    kit.t.Step();
    EXPECT_NEAR(o->GetTransform().LocalPosition().x, 100, 5) << "half way, now to the new end";
    // Restarting is a separate step: SetTimes() sets the clock back, and the next frame is near
    // the start value again.
    second->SetTimes();
    kit.t.Step();
    EXPECT_NEAR(o->GetTransform().LocalPosition().x, 0, 5);
    EXPECT_EQ(Tween::GetTween(*o, Tween::TweenType::PositionY), nullptr);
}

TEST(Tween, RotationTurnsAboutItsPivotAndTheColourFollowsTheGraphic) {
    KitApp kit;
    Object* o = Object::Create("hand", nullptr, false);
    o->GetTransform().SetLocalPosition({10, 0, 0});
    // A quarter turn about the origin takes (10, 0) to (0, 10) and also turns the object itself by
    // 90 degrees.
    Tween::RotateAround(o->GetTransform(), base::Vec3{0, 0, 0}, {0, 0, 1}, 90, 500, Tween::TweenStyle::Linear,
                        Tween::LoopType::None);
    auto* image = Object::Create("dot")->AddComponent<engine::Image>();
    Tween::Colour(*image, base::Color::Black(), base::Color::White(), 500, Tween::TweenStyle::EaseIn,
                  Tween::LoopType::None);
    kit.t.Step();
    kit.t.StepSeconds(0.25);
    // EaseIn is cubic: half way gives 0.5 * 0.5 * 0.5 = 0.125 of the way from black to white.
    EXPECT_NEAR(image->Color().r, 0.125, 0.03);
    // Brings the total to 0.55 seconds, past the 500 milliseconds, so both tweens must rest on
    // their end values.
    kit.t.StepSeconds(0.3);
    const base::Vec2 at = o->GetTransform().Position();
    EXPECT_NEAR(at.x, 0, 1e-3);
    EXPECT_NEAR(at.y, 10, 1e-3);
    EXPECT_NEAR(o->GetTransform().LocalEulerAngles().z, 90, 1e-3);
    EXPECT_EQ(image->Color(), base::Color::White());
}

TEST(Tween, TheRendererFormColoursTheRenderersOwnMaterialAndLeavesTheSharedOneAlone) {
    KitApp kit;
    Object* canvas = Object::Create("Canvas");
    canvas->AddComponent<engine::CanvasScaler>();
    canvas->AddComponent<engine::Canvas>();
    auto shared = std::make_shared<engine::Material>();
    shared->SetColor("color", base::Color::Black());
    auto* lamp = Object::Create("lamp", canvas)->AddComponent<engine::MeshRenderer>();
    auto* other = Object::Create("other", canvas)->AddComponent<engine::MeshRenderer>();
    // Both renderers start with one material, so a tween that wrote to it directly would recolour
    // the other renderer too.
    lamp->SetMaterial(shared);
    other->SetMaterial(shared);
    Tween* tween = Tween::Colour(*lamp, base::Color::Black(), base::Color::White(), 500, Tween::TweenStyle::Linear,
                                 Tween::LoopType::None);
    EXPECT_EQ(tween->tweenType, Tween::TweenType::ColourMaterial);
    kit.t.Step();
    kit.t.StepSeconds(0.25);
    ASSERT_NE(lamp->GetMaterial(), shared) << "a copy of its own";
    EXPECT_NEAR(lamp->GetMaterial()->GetColor("color")->r, 0.5, 0.05);
    EXPECT_EQ(shared->GetColor("color"), base::Color::Black()) << "the other renderer keeps the shared one";
    std::vector<std::uint32_t> drawn;
    // Looks for the lamp's packed tint among the vertex colours drawn, so the copied material has
    // to reach the renderer's output and not just the component.
    for (const auto& draw : kit.t.renderer.draws) {
        for (const auto& v : draw.vertices) drawn.push_back(v.color);
    }
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), engine::PackColor(lamp->GetMaterial()->DrawTint())), drawn.end())
        << "drawn in its tween's colour";
    kit.t.StepSeconds(0.3);
    EXPECT_EQ(lamp->GetMaterial()->GetColor("color"), base::Color::White());
    // The log must hold no tween message yet, or the check at the end could match an earlier one.
    EXPECT_FALSE(kit.t.log.Contains("Tween:"));

    Object* bare = Object::Create("bare", nullptr, false);
    Tween::CreateColourTween(*bare, Tween::TweenType::ColourMaterial, base::Color::Black(), base::Color::White(), 100,
                             Tween::TweenStyle::Linear, Tween::LoopType::None);
    kit.t.Step();
    kit.t.StepSeconds(0.05);
    EXPECT_TRUE(kit.t.log.Contains("Tween: bare has no renderer whose material to colour"));
}

}  // namespace
}  // namespace Vexmoor::Words::Testing
