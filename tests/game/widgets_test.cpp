/*
 * Checks how a toggle slider and two progress widgets turn state into positions, angles, colours
 * and notifications. The slider fixture builds the track and knob by hand and collects every
 * notification in `heard`, so each test can compare what was announced with what is visible. Knob
 * positions are measured from the track's middle, from −100 for off to 100 for on. Animated and
 * deferred changes need frames to be stepped before they can be read.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/widgets/progress_bar.h"
#include "game/widgets/toggle_slider.h"
#include "tests/game/kit_fixture.h"

namespace Vexmoor::Words::Testing {
namespace {

using engine::Object;

// The two colours differ in red and green but share blue, so a knob left in the wrong colour shows
// up in the first two channels.
const base::Color kOn = base::Color::FromRgba8(40, 200, 120);
const base::Color kOff = base::Color::FromRgba8(120, 120, 120);

// The tolerance absorbs float rounding while staying far below one 8-bit step, which is about
// 0.004.
void ExpectColor(base::Color actual, base::Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5);
    EXPECT_NEAR(actual.g, expected.g, 1e-5);
    EXPECT_NEAR(actual.b, expected.b, 1e-5);
    EXPECT_NEAR(actual.a, expected.a, 1e-5);
}

/// A 200-unit track centred on a 1080 × 1920 canvas, its knob, and the two texts.
struct SliderTest : ::testing::Test {
    KitApp kit;
    // Refers into kit, so kit has to be declared first.
    test::TestApp& t = kit.t;
    ToggleSlider* slider = nullptr;
    engine::Image* knobImage = nullptr;
    engine::Text* onLabel = nullptr;
    engine::Text* offLabel = nullptr;
    std::vector<bool> heard;

    // No frame is stepped here, which lets a test change the slider's settings before its first
    // update.
    SliderTest() {
        Object* canvas = Object::Create("Canvas");
        canvas->AddComponent<engine::CanvasScaler>();
        canvas->AddComponent<engine::Canvas>();
        Object* track = Object::Create("Track", canvas);
        track->Rect()->SetSizeDelta({200, 80});
        track->AddComponent<engine::Image>();
        Object* knob = Object::Create("Knob", track);
        knob->Rect()->SetSizeDelta({80, 80});
        knobImage = knob->AddComponent<engine::Image>();
        knob->AddComponent<ToggleSliderHandle>();
        onLabel = Object::Create("On", track)->AddComponent<engine::Text>();
        offLabel = Object::Create("Off", track)->AddComponent<engine::Text>();
        slider = track->AddComponent<ToggleSlider>();
        slider->handle = knob->Rect();
        // The slide area is the whole track, so the knob's centre travels ±100, half of 200. Its
        // own width of 80 is not subtracted, and at either end half the knob hangs over the edge.
        slider->handleSlideArea = track->Rect();
        slider->handleColorGraphic = knobImage;
        slider->handleOnColor = kOn;
        slider->handleOffColor = kOff;
        slider->onText = onLabel;
        slider->offText = offLabel;
        slider->OnValueChanged() = [this](bool on) { heard.push_back(on); };
    }
    float KnobX() const { return slider->handle->AnchoredPosition().x; }
    /// Screen pixels of a point in the track's units (the canvas is 1:1 with the screen).
    static base::Vec2 Screen(float x) { return {540 + x, 960}; }
};

// The listener hears of the change inside Toggle, before the knob has moved. Colour and label
// opacity follow the knob's position instead, so halfway through they lie between their end
// values.
TEST_F(SliderTest, AnAnimatedToggleNotifiesAtOnceAndTheColoursFollowTheKnob) {
    slider->handleAnimSpeed = 0.2f;
    t.Step();
    EXPECT_FALSE(slider->IsOn());
    ExpectColor(knobImage->Color(), kOff);
    EXPECT_FLOAT_EQ(onLabel->Color().a, 0);
    EXPECT_FLOAT_EQ(offLabel->Color().a, 1);

    slider->Toggle();
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_TRUE(slider->IsHandleAnimating());
    // Six frames leave the knob on its way, and ten more bring it to the end.
    t.Step(6);
    EXPECT_GT(KnobX(), -100);
    EXPECT_LT(KnobX(), 100);
    EXPECT_GT(onLabel->Color().a, 0.1);
    EXPECT_LT(onLabel->Color().a, 0.99);
    t.Step(10);
    EXPECT_FLOAT_EQ(KnobX(), 100);
    EXPECT_FALSE(slider->IsHandleAnimating());
    ExpectColor(knobImage->Color(), kOn);
    EXPECT_FLOAT_EQ(offLabel->Color().a, 0);

    slider->handleAnimSpeed = 0;
    slider->Toggle();
    EXPECT_FLOAT_EQ(KnobX(), -100) << "without a speed it jumps";
    ExpectColor(knobImage->Color(), kOff);
    // With both flags false the state changes silently, so `heard` still holds just the two
    // toggles.
    slider->SetToggle(true, false, false);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

// Both values are set before the first frame. The first update applies defaultIsOn over the
// earlier SetIsOn, and does so without calling the listener.
TEST_F(SliderTest, AStoredOffStateWinsOverTheAuthoredDefaultWithoutNotifying) {
    slider->defaultIsOn = false;
    slider->SetIsOn(true);
    t.Step();
    EXPECT_FALSE(slider->IsOn());
    EXPECT_FLOAT_EQ(KnobX(), -100);
    EXPECT_TRUE(heard.empty());
}

TEST_F(SliderTest, ThePointerFlipsItByTheHalfItIsOnOrByWhereAFollowingKnobIsLetGo) {
    t.Step();
    // 600 is 60 to the right of the track's middle at 540, which is the far half while the knob is
    // off.
    t.Tap({600, 960});  // from the top left; the track's middle row is 960 from either edge
    t.Step();
    EXPECT_TRUE(slider->IsOn()) << "a tap on the far half";
    slider->UpdateHandlePosition(Screen(30), false);
    EXPECT_TRUE(slider->IsOn()) << "staying on its own side changes nothing";
    // Without following, crossing the middle is enough: the second argument, which marks the
    // release, is still false.
    slider->UpdateHandlePosition(Screen(-5), false);
    EXPECT_FALSE(slider->IsOn()) << "crossing the middle flips at once";

    // A following knob moves with the pointer, but the state is decided on release. Here the knob
    // stands at 100 while the slider is still off.
    slider->handleFollowsMouse = true;
    slider->UpdateHandlePosition(Screen(500), false);
    EXPECT_FLOAT_EQ(KnobX(), 100) << "clamped to the track";
    EXPECT_FALSE(slider->IsOn());
    slider->UpdateHandlePosition(Screen(-40), false);
    slider->UpdateHandlePosition(Screen(-40), true);
    EXPECT_FALSE(slider->IsOn()) << "let go on its own side: unchanged";
    EXPECT_FLOAT_EQ(KnobX(), -100) << "and the knob is back at its end";
    slider->UpdateHandlePosition(Screen(70), false);
    slider->UpdateHandlePosition(Screen(70), true);
    EXPECT_TRUE(slider->IsOn());
    // One entry each for the tap, the crossing and the last release. The release at −40 changed
    // nothing and so added none.
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
}

TEST_F(SliderTest, ATapAnywhereFlipsItOnceTheKnobIncludedWhileADragOnItsOwnSideDoesNot) {
    slider->handleAnimSpeed = 0.2f;
    t.Step();
    // Points in the track's units, each tapped in either state: the knob sits at ±100.
    struct Case {
        const char* where;
        float offX, onX;
    };
    for (const Case c : {Case{"the knob", -100, 100}, Case{"the near half", -30, 30}, Case{"the far half", 60, -60},
                         Case{"the middle", 0, 0}}) {
        for (const bool from : {false, true}) {
            // Sets the starting state silently, so that the list cleared next holds nothing but
            // the tap's own notification.
            slider->SetToggle(from, false, false);
            heard.clear();
            // The points are mirrored for the on state, so "near" means the knob's side in both.
            // The near half is tapped at 510 when off and at 570 when on.
            const float x = from ? c.onX : c.offX;
            t.Tap({540 + x, 960});
            t.Step(20);
            EXPECT_EQ(slider->IsOn(), !from) << c.where << (from ? ", on" : ", off");
            EXPECT_EQ(heard, std::vector<bool>{!from}) << c.where << ": told once";
            EXPECT_FLOAT_EQ(KnobX(), from ? -100 : 100) << c.where;
        }
    }

    slider->SetToggle(false, false, false);
    heard.clear();
    // The press at 520 is 20 left of the middle and the release at 470 is 70 left, both on the off
    // side. A tap on that side would flip the slider, so this shows that movement makes the
    // difference. Each phase gets its own frame.
    t.input.queued.push_back(platform::PointerEvent{platform::PointerEvent::Phase::Down, 0, {520, 960}});
    t.Step();
    t.input.queued.push_back(platform::PointerEvent{platform::PointerEvent::Phase::Move, 0, {470, 960}});
    t.Step();
    t.input.queued.push_back(platform::PointerEvent{platform::PointerEvent::Phase::Up, 0, {470, 960}});
    t.Step(20);
    EXPECT_FALSE(slider->IsOn()) << "a drag that stays on the off side";
    EXPECT_TRUE(heard.empty());
}

TEST(ProgressWidgets, TheRingTurnsItsHalvesInTurnAndTheBarGrowsFromItsMinimum) {
    KitApp kit;
    auto* ring = Object::Create("ring")->AddComponent<ProgressRing>();
    ring->firstHalf = Object::Create("first")->Rect();
    ring->secondHalf = Object::Create("second")->Rect();
    struct Case {
        float progress, first, second;
    };
    // Each half turns from 180 to 0 degrees over its own half of the progress. At 0.25 the first
    // has turned 180 · 0.5 and stands at 90; at 0.75 it is done and the second stands at 90.
    // Progress above 1 gives the same as 1.
    for (const Case c : {Case{0, 180, 180}, Case{0.25f, 90, 180}, Case{0.5f, 0, 180}, Case{0.75f, 0, 90},
                         Case{1, 0, 0}, Case{2, 0, 0}}) {
        ring->SetProgress(c.progress);
        EXPECT_FLOAT_EQ(ring->firstHalf->LocalEulerAngles().z, c.first) << c.progress;
        EXPECT_FLOAT_EQ(ring->secondHalf->LocalEulerAngles().z, c.second) << c.progress;
    }

    Object* area = Object::Create("area");
    area->Rect()->SetSizeDelta({460, 40});
    Object* fill = Object::Create("fill", area);
    fill->Rect()->SetSizeDelta({10, 40});
    auto* bar = area->AddComponent<ProgressBar>();
    bar->barFillArea = area->Rect();
    bar->bar = fill->Rect();
    // Growing from the authored width of 10 to the full 460 would give 235 at one half. The
    // expected 260 is the midpoint of 60 and 460, so the authored width is not the minimum that
    // the bar starts from.
    bar->SetProgress(0.5f);
    EXPECT_EQ(fill->Rect()->SizeDelta().x, 10) << "applied at the end of the frame";
    kit.t.Step();
    EXPECT_EQ(fill->Rect()->SizeDelta(), (base::Vec2{260, 40}));
}

}  // namespace
}  // namespace Vexmoor::Words::Testing
