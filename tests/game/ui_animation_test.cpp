/*
 * Plays property animations frame by frame and reads the results from the animated object. A
 * factory call such as PositionX creates the component for that object and property or retargets
 * the live one, and Play() starts it. A step advances time by 1/60 second, so 30 steps are half a
 * second, and the expected values follow from that. The last test goes through UIComponentBase,
 * whose shake, pulse and twist must return to the state they started from.
 */
#include "game/kit/ui_animation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "game/kit/ui_component_base.h"
#include "tests/game/kit_fixture.h"

namespace Vexmoor::Words::Testing {
namespace {

using engine::Object;
using Type = UIAnimation::Type;

struct AnimationTest : ::testing::Test {
    // Has to stay the first member: members are initialised in the order they are declared, and
    // the view is created in the app this one sets up.
    KitApp kit;
    Object* view = Object::Create("view");
    engine::RectTransform& rect = *view->Rect();
    float X() const { return rect.AnchoredPosition().x; }
    int Count() const {
        std::vector<UIAnimation*> all;
        view->GetComponents(all);
        return static_cast<int>(all.size());
    }
};

TEST_F(AnimationTest, EasingsGiveTheirCurveAtEachFraction) {
    UIAnimation* a = UIAnimation::PositionX(rect, 0, 10, 2);
    struct Case {
        UIAnimation::Style style;
        float time, expected;
    };
    // Time 1 of 2 is the fraction 0.5. EaseIn gives 0.5 cubed, 0.125, and EaseOut gives 1 - 0.125
    // = 0.875. Time 5 would be 2.5 and is held at 1.
    const Case cases[] = {
        {UIAnimation::Style::Linear, 1, 0.5f},   {UIAnimation::Style::EaseIn, 1, 0.125f},
        {UIAnimation::Style::EaseOut, 1, 0.875f}, {UIAnimation::Style::Linear, 5, 1.0f},
        {UIAnimation::Style::Custom, 1, 0.25f},
    };
    // The curve ends at 0.5 rather than 1, so half way along it reads 0.25, which no other style
    // in the table gives.
    a->animationCurve = engine::Curve::Linear(0, 0.5f);
    for (const Case& c : cases) {
        a->style = c.style;
        EXPECT_FLOAT_EQ(a->GetLerpT(c.time), c.expected) << static_cast<int>(c.style) << " at " << c.time;
    }
    a->style = UIAnimation::Style::Linear;
    // A duration of zero counts as complete, even at time 0, instead of dividing by zero.
    a->duration = 0;
    EXPECT_FLOAT_EQ(a->GetLerpT(0), 1.0f);
}

TEST_F(AnimationTest, ADurationOfZeroEndsInTheFirstFrameAndRemovesItselfAfterTheFinishEvent) {
    UIAnimation* a = UIAnimation::PositionX(rect, 5, 30, 0);
    Object* heard = nullptr;
    bool wasMarked = false;
    UIAnimation* fresh = nullptr;
    // The finish event comes after the animation is marked destroyed but while its pointer can
    // still be used. That order lets a request made inside the handler get a new component instead
    // of the one about to go.
    a->OnAnimationFinished().Subscribe(view->GetTransform().GetLifetime(), [&](Object* o) {
        heard = o;
        wasMarked = a->IsMarkedDestroyed();
        fresh = UIAnimation::PositionX(rect, 0, 1);  // asked for inside the event: a new one
    });
    a->Play();
    kit.t.Step();
    EXPECT_EQ(X(), 30);
    EXPECT_EQ(heard, view);
    EXPECT_TRUE(wasMarked);
    EXPECT_NE(fresh, a);
    // The next frame clears the finished component away, and the lookup then finds the one made in
    // the handler.
    kit.t.Step();
    EXPECT_EQ(UIAnimation::GetAnimation(*view, Type::PositionX), fresh);
}

TEST_F(AnimationTest, ASecondRequestForTheSamePropertyRetargetsTheLiveAnimation) {
    UIAnimation* first = UIAnimation::PositionX(rect, 0, 100, 1);
    first->Play();
    kit.t.Step(30);
    // The first animation is near 50 by now. After the retarget, 15 frames are half of 0.5
    // seconds, so x is 15, half way from 10 to 20; the old run would have reached about 75.
    UIAnimation* second = UIAnimation::PositionX(rect, 10, 20, 0.5f);
    second->Play();
    EXPECT_EQ(first, second);
    EXPECT_EQ(Count(), 1);
    kit.t.Step(15);
    EXPECT_NEAR(X(), 15, 0.01);
    UIAnimation::PositionY(rect, 40, 1);
    EXPECT_EQ(Count(), 2) << "another property has its own";
}

TEST_F(AnimationTest, LoopsNeverFinishAndReverseSwingsBackAndForth) {
    UIAnimation* reverse = UIAnimation::PositionX(rect, 0, 1, 1);
    reverse->loopType = UIAnimation::LoopType::Reverse;
    int finished = 0;
    reverse->OnAnimationFinished().Subscribe(view->GetTransform().GetLifetime(), [&](Object*) { ++finished; });
    reverse->Play();
    std::vector<float> xs;
    // 240 frames are four seconds and each swing takes one, so the direction changes at about 1, 2
    // and 3 seconds.
    for (int frame = 0; frame < 240; ++frame) {
        kit.t.Step();
        xs.push_back(X());
    }
    int turns = 0;
    // Two neighbouring differences with opposite signs mark a turn. That takes three samples, so
    // the scan starts at index 2.
    for (std::size_t i = 2; i < xs.size(); ++i) {
        if ((xs[i] - xs[i - 1]) * (xs[i - 1] - xs[i - 2]) < 0) ++turns;
    }
    EXPECT_EQ(turns, 3) << "0 to 1, back to 0, up to 1 and down again within four seconds";
    EXPECT_NEAR(*std::max_element(xs.begin(), xs.end()), 1, 1e-3);
    EXPECT_NEAR(*std::min_element(xs.begin(), xs.end()), 0, 1e-3);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(Count(), 1);

    // Target only and repeating: from the second run on it starts at the target and holds still.
    UIAnimation* repeat = UIAnimation::PositionY(rect, 8, 0.5f);
    repeat->loopType = UIAnimation::LoopType::Repeat;
    repeat->Play();
    kit.t.Step(30);
    EXPECT_NEAR(rect.AnchoredPosition().y, 8, 1e-3);
    // Ten frames into the second run, an animation that began at 0 again would show about 8 / 3
    // instead of 8.
    kit.t.Step(10);
    EXPECT_NEAR(rect.AnchoredPosition().y, 8, 1e-3);
    EXPECT_TRUE(repeat->IsPlaying());
}

TEST_F(AnimationTest, AlphaAddsAGroupThatLetsThePointerThroughAndTakesItAway) {
    UIAnimation::Alpha(*view, 1, 0, 0.5f)->Play();
    const auto* group = view->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->BlocksRaycasts());
    kit.t.Step(15);
    EXPECT_NEAR(group->Alpha(), 0.5, 0.02);
    kit.t.Step(15);
    // The group is looked up again because the finished fade has removed it, so the earlier
    // pointer must not be used any more.
    EXPECT_EQ(view->GetComponent<engine::CanvasGroup>(), nullptr);
    EXPECT_EQ(Count(), 0);
}

TEST_F(AnimationTest, AMissingTargetLogsOneErrorAndNothingPlays) {
    Object* plain = Object::Create("plain", nullptr, false);
    UIAnimation* width = UIAnimation::CreateAnimation(Type::Width, *plain, false, 0, 5, 1);
    // A missing target does not stop creation: a component is still returned, and Play() leaves it
    // not playing.
    width->Play();
    EXPECT_FALSE(width->IsPlaying());
    EXPECT_TRUE(kit.t.log.Contains("[UIAnimation] Width on plain: the object has no rectangle transform"));

    // The view has no image or text in this test, so there is no graphic to colour.
    UIAnimation* color = UIAnimation::CreateColorAnimation(*view, false, {}, base::Color::Black(), 1);
    color->Play();
    EXPECT_FALSE(color->IsPlaying());
    EXPECT_TRUE(kit.t.log.Contains("[UIAnimation] Color on view: the object has no UI graphic"));
    EXPECT_EQ(kit.t.log.Count(base::LogLevel::Error), 2);
}

TEST_F(AnimationTest, ADelayedStartCanShowItsStartValueAtOnceAndTimeScaleZeroHoldsIt) {
    auto* image = view->AddComponent<engine::Image>();
    UIAnimation* a = UIAnimation::Color(*image, base::Color::Black(), base::Color::White(), 1);
    a->startDelay = 0.5f;
    a->startOnFirstFrame = true;
    a->Play();
    // With startOnFirstFrame the start colour is applied by Play() itself, before any frame has
    // run and while the delay is still ahead.
    EXPECT_EQ(image->Color(), base::Color::Black());
    kit.t.Step(29);
    EXPECT_EQ(image->Color(), base::Color::Black());
    // The delay lasts 30 frames, and an animation that is still waiting does not count as playing.
    EXPECT_FALSE(a->IsPlaying());
    // Now 60 frames have passed: half a second of delay and half of the one-second fade, hence
    // about 0.5.
    kit.t.Step(31);
    EXPECT_NEAR(image->Color().r, 0.5, 0.03);
    engine::Time::SetTimeScale(0);
    kit.t.Step(60);
    EXPECT_NEAR(image->Color().r, 0.5, 0.03);
}

TEST_F(AnimationTest, IdsPlayAndStopGroupsAndSwapTextFadesThroughTheNewText) {
    UIAnimation* x = UIAnimation::PositionX(rect, 0, 10, 1);
    UIAnimation* y = UIAnimation::PositionY(rect, 0, 10, 1);
    x->id = y->id = "intro";
    UIAnimation::PlayAllById(*view, "intro");
    EXPECT_TRUE(x->IsPlaying() && y->IsPlaying());
    UIAnimation::StopAllById(*view, "intro");
    EXPECT_FALSE(x->IsPlaying() || y->IsPlaying());
    UIAnimation::DestroyAllAnimations(*view);
    // No step comes between, so destroyed animations have to drop out of the lookup at once.
    EXPECT_TRUE(UIAnimation::GetAnimationsById(*view, "intro").empty());

    Object* label = Object::Create("label");
    auto* text = label->AddComponent<engine::Text>();
    text->SetText("old");
    text->SetColor(base::Color::FromRgba8(200, 100, 0));
    // The one second covers both halves: the old text fades out for 30 frames, the text changes at
    // zero alpha, and the new one fades in for 30 more. The green check shows that only the alpha
    // moves.
    UIAnimation::SwapText(*text, "new", 1);
    kit.t.Step(15);
    EXPECT_EQ(text->GetText(), "old");
    EXPECT_LT(text->Color().a, 0.5);
    kit.t.Step(16);
    EXPECT_EQ(text->GetText(), "new");
    kit.t.Step(31);
    EXPECT_FLOAT_EQ(text->Color().a, 1);
    EXPECT_FLOAT_EQ(text->Color().g, 100.0f / 255.0f);
}

TEST_F(AnimationTest, EffectsSettleBackWhereTheyStarted) {
    auto* ui = view->AddComponent<UIComponentBase>();
    rect.SetAnchoredPosition({50, 0});
    // Steps the given number of frames and returns the lowest and highest value read, counting the
    // one before the first step.
    const auto range = [this](int frames, auto read) {
        float low = read(), high = read();
        for (int i = 0; i < frames; ++i) {
            kit.t.Step();
            low = std::min(low, read());
            high = std::max(high, read());
        }
        return std::pair{low, high};
    };
    // Each swing takes 0.1 seconds, six frames, and reaches 10 to either side of 50. The first
    // extreme is therefore 40 after six steps, and range() still sees it as its starting value.
    ui->Shake(50, 3, 10, 0.1f);
    kit.t.Step(6);
    EXPECT_NEAR(X(), 40, 0.5) << "the first swing goes left";
    const auto [left, right] = range(40, [this] { return X(); });
    EXPECT_NEAR(left, 40, 0.5);
    EXPECT_NEAR(right, 60, 0.5);
    EXPECT_NEAR(X(), 50, 1e-3);

    const auto scale = [this] { return view->GetTransform().LocalScale().x; };
    ui->Pulse({1, 1}, 2, 1.2f, 0.2f);
    EXPECT_NEAR(range(40, scale).second, 1.2, 1e-3);
    EXPECT_NEAR(view->GetTransform().LocalScale().y, 1, 1e-3);

    const auto angle = [this] { return view->GetTransform().LocalEulerAngles().z; };
    ui->Twist(3, 15, 0.1f);
    // The low end is read as -15 and not 345, so the angle has to be reported with its sign.
    const auto [low, high] = range(60, angle);
    EXPECT_NEAR(low, -15, 1e-3);
    EXPECT_NEAR(high, 15, 1e-3);
    EXPECT_NEAR(angle(), 0, 1e-3);

    // The first call adds the group when the view has none, and later calls must return that same
    // one.
    EXPECT_EQ(ui->CG(), ui->CG());
    EXPECT_EQ(view->GetComponent<engine::CanvasGroup>(), ui->CG());
}

}  // namespace
}  // namespace Vexmoor::Words::Testing
