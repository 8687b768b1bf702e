/*
 * Runs two families of fly effects, which send copies of a template element from a start object to
 * an end object, on a test app whose time moves only when a test steps it. The fixture builds the
 * canvas, both end points and a recorder on the end object; `Newer` and `Older` then set up an
 * effect through the parameters of its own family. A test starts a burst, steps time and compares
 * what two channels report. The target's recorder is told a running count that starts at 1, while
 * listeners on the effect are told an element index that starts at 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "tests/ui/ui_app.h"
#include "ui/effects/base_fly_ui_element_effect.h"
#include "ui/effects/fly_element_complete_scale_effect.h"
#include "ui/effects/fly_ui_element_linear_effect.h"

namespace {

using engine::Object;
using namespace Vexmoor::Effects::FlyUIElements;
using Components::FlyUIElements::Effects::FlyLinearCurvedEffect;
using Vexmoor::Effects::FlyCoins::FlyUIElementLinearCurvedEffect;

/// Keeps every landing message its object is told.
class LandingRecorder : public engine::Component, public Messages::IElementsFlyCompleteMessage {
public:
    // Pairs of running count and burst size, in order of arrival. Nothing resets the list between
    // bursts, so a test that counts a later burst clears it or remembers its size first.
    std::vector<std::pair<int, int>> landings;
    void ElementFlyComplete(std::int32_t current, std::int32_t total) override { landings.emplace_back(current, total); }
};

// The start, end and recorder are shared by the effects a test makes, so two effects with the
// default target report into the same `landings`.
struct FlyEffectsTest : ::testing::Test {
    uitest::UiApp ui;
    // Bound to a member of `ui`, so `ui` has to stay declared above it: members are initialised in
    // the order of their declaration.
    test::TestApp& t = ui.t;
    Object* canvas = nullptr;
    Object* start = nullptr;
    Object* end = nullptr;
    LandingRecorder* recorder = nullptr;

    FlyEffectsTest() {
        canvas = Object::Create("Canvas");
        canvas->AddComponent<engine::CanvasScaler>();
        canvas->AddComponent<engine::Canvas>();
        start = Object::Create("Start", canvas);
        start->Rect()->SetAnchoredPosition({-300, -600});
        end = Object::Create("End", canvas);
        end->Rect()->SetAnchoredPosition({400, 800});
        // The recorder sits on the end object, so it hears just the bursts that fly there, and it
        // goes when `end` is destroyed.
        recorder = end->AddComponent<LandingRecorder>();
    }

    /// An effect object with its own canvas and an inactive element template.
    Object* EffectObject(const std::string& name) {
        Object* object = Object::Create(name, canvas);
        // Anchors at opposite corners with no size delta make the effect's rectangle as large as
        // the canvas.
        object->Rect()->SetAnchors({0, 0}, {1, 1});
        object->Rect()->SetSizeDelta({0, 0});
        object->AddComponent<engine::Canvas>();
        return object;
    }
    // The template stays inactive under the effect, which keeps it out of the count that `Flying`
    // makes.
    Object* Template(Object* effect) {
        Object* element = Object::Create("Element", effect);
        element->AddComponent<engine::Image>();
        element->SetActive(false);
        return element;
    }

    // Sets up an effect of the family that exposes its parameters by reference. A test can go on
    // changing them through `DefaultParams` before the next start, as the cap and pooling tests
    // do.
    template <typename E>
    E* Newer(const std::string& name = "Effect") {
        Object* object = EffectObject(name);
        Object* element = Template(object);
        auto* effect = object->AddComponent<E>();
        FlyBaseTweenParams& p = effect->DefaultParams();
        p.startTarget = &start->GetTransform();
        p.endTarget = &end->GetTransform();
        p.flyElementTemplate = element;
        p.duration = 0.5F;
        p.elementInsertTimeMultipler = 0.5F;
        return effect;
    }
    // The counterpart of `Newer` for the family that takes its parameters in one call. They are
    // filled in first and handed over complete, and the target is named `flyTarget` here instead
    // of `endTarget`. Both helpers read `start` and `end` when called, so replacing either object
    // affects just the effects made afterwards.
    template <typename E>
    E* Older(const std::string& name = "Effect") {
        Object* object = EffectObject(name);
        Object* element = Template(object);
        auto* effect = object->AddComponent<E>();
        Game::Effects::FlyCoins::FlyTweenParameters p;
        p.startTarget = &start->GetTransform();
        p.flyTarget = &end->GetTransform();
        p.flyElementTemplate = element;
        p.duration = 0.5F;
        p.elementInsertTimeMultipler = 0.5F;
        effect->FlyParameters(p);
        return effect;
    }
    /// Active children of the effect other than its template: the elements in flight.
    static int Flying(const Object& effect) {
        int n = 0;
        // Looks at direct children only. A pooled element that has landed is inactive and so no
        // longer counts.
        for (std::size_t i = 0; i < effect.ChildCount(); ++i) n += effect.Child(i)->ActiveSelf() ? 1 : 0;
        return n;
    }
};

/// One variant of either family, started and watched through the calls both share.
struct Variant {
    std::string name;
    // Returns the plain component type because the two families are told apart later by a cast.
    // The fixture is passed in since the table of variants is built before any effect exists.
    std::function<engine::Component*(FlyEffectsTest&)> make;
    // Whether the variant tells its start listeners about elements that set off; the test expects
    // four calls or none accordingly.
    bool raisesStart;
};

// Attaches the same three listeners to either family; `E` is the family's base class and has to
// match the component, since the cast result is used unchecked. The listeners hold references to
// the caller's variables, so those must live at least as long as `owner`.
template <typename E>
void Listen(engine::Component* c, const base::Lifetime& owner, std::vector<int>& landed, std::vector<int>& started,
            int& completed) {
    auto* e = dynamic_cast<E*>(c);
    e->AddOnElementFlyComplete(owner, [&landed](int i, int) { landed.push_back(i); });
    e->AddOnFlyElementStart(owner, [&started](int i, int) { started.push_back(i); });
    e->AddOnFlyTweenComplete(owner, [&completed] { ++completed; });
}

TEST_F(FlyEffectsTest, EveryVariantLandsEachElementOnceCountingFromOneToTheTargetAndFromZeroToListeners) {
    const std::vector<Variant> variants = {
        {"linear", [](FlyEffectsTest& f) { return f.Newer<FlyLinearEffect>(); }, true},
        {"curved", [](FlyEffectsTest& f) { return f.Newer<FlyLinearCurvedEffect>(); }, true},
        {"circle", [](FlyEffectsTest& f) { return f.Newer<FlyFromCircleEffect>(); }, false},
        {"old linear", [](FlyEffectsTest& f) { return f.Older<FlyUIElementLinearEffect>(); }, true},
        {"old curved", [](FlyEffectsTest& f) { return f.Older<FlyUIElementLinearCurvedEffect>(); }, true},
        {"old circle", [](FlyEffectsTest& f) { return f.Older<FlyUIElementFromCircleEffect>(); }, false},
        {"old scaled", [](FlyEffectsTest& f) { return f.Older<FlyUIElementLinearScaledEffect>(); }, false},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        recorder->landings.clear();
        engine::Component* c = v.make(*this);
        std::vector<int> landed, started;
        int completed = 0;
        // Declared after the variables the listeners write to, so it is destroyed before them at
        // the end of each round.
        base::Lifetime owner;
        // A null result from the cast means that the variant belongs to the older family, whose
        // four variants are all reached through `FlyUIElementLinearEffect`.
        if (dynamic_cast<BaseFlyUIElementEffect*>(c) != nullptr) {
            Listen<BaseFlyUIElementEffect>(c, owner, landed, started, completed);
            dynamic_cast<BaseFlyUIElementEffect*>(c)->StartFly(4, false);
        } else {
            Listen<FlyUIElementLinearEffect>(c, owner, landed, started, completed);
            dynamic_cast<FlyUIElementLinearEffect*>(c)->StartFly(4, false);
        }
        // Early enough for elements to be still under way; the two seconds that follow let the
        // whole burst of four land.
        t.StepSeconds(0.1);
        EXPECT_GT(Flying(c->GetObject()), 0);
        t.StepSeconds(2);

        std::vector<std::pair<int, int>> expected = {{1, 4}, {2, 4}, {3, 4}, {4, 4}};
        auto got = recorder->landings;
        // The circle variants land in a shuffled order; the counts still run 1 to n.
        EXPECT_EQ(got, expected);
        // Only the indexes are sorted. The counts told to the target are compared in the order
        // they came, because they must rise from 1 to 4 even when the elements land shuffled.
        std::sort(landed.begin(), landed.end());
        EXPECT_EQ(landed, (std::vector<int>{0, 1, 2, 3}));
        EXPECT_EQ(started.size(), v.raisesStart ? 4U : 0U);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(Flying(c->GetObject()), 0) << "landed elements are put away";
        // The recorder lives on `end` and not on the effect, so it survives this and serves the
        // next variant.
        Object::Destroy(&c->GetObject());
        t.Step();
    }
    EXPECT_EQ(t.log.Count(base::LogLevel::Error), 0);
}

TEST_F(FlyEffectsTest, TheCapLimitsABurstAndAStartWhileFlyingNeedsForce) {
    auto* effect = Newer<FlyLinearEffect>();
    // No count has been set yet, so the default cap applies and 80 requested elements become 50.
    effect->StartFly(80, false);
    t.StepSeconds(2);
    EXPECT_EQ(recorder->landings.size(), 50U);

    recorder->landings.clear();
    // Lowers the cap, so the next request for 80 sends 5.
    effect->DefaultParams().SetCount(5);
    int completed = 0;
    base::Lifetime owner;
    effect->AddOnFlyTweenComplete(owner, [&completed] { ++completed; });
    effect->StartFly(80, false);
    t.StepSeconds(0.2);
    effect->StartFly(3, false);  // ignored: a burst runs
    EXPECT_TRUE(effect->IsFlying());
    t.StepSeconds(0.2);
    effect->StartFly(3, true);  // a second burst beside the first
    // The clock now stands at 0.2 + 0.2 + 0.55 = 0.95 s for the first burst and at 0.55 s for the
    // forced one. The first is over by then and the second is not, and the checks below depend on
    // that gap.
    t.StepSeconds(0.55);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(effect->IsFlying()) << "the first burst to finish clears the mark";
    t.StepSeconds(1);
    EXPECT_EQ(completed, 2);
    // Five from the capped burst and three from the forced one; the refused start added none.
    EXPECT_EQ(recorder->landings.size(), 8U);

    // Even a burst of nothing sets the flying mark, and it takes one step to complete and clear
    // it.
    effect->StartFly(0, false);
    EXPECT_TRUE(effect->IsFlying());
    t.Step();
    EXPECT_EQ(completed, 3) << "an empty burst completes at once";
    EXPECT_FALSE(effect->IsFlying());
}

// 360 / 7 is about 51.4, and the step is the whole number 51. The seven angles are therefore
// multiples of 51 up to 7 * 51 = 357, and the gap from the last back to the first is 54 degrees.
TEST_F(FlyEffectsTest, SevenElementsScatterEvery51DegreesAroundTheStart) {
    auto* effect = Newer<FlyFromCircleEffect>();
    effect->StartFly(7, false);
    // The start's position expressed in the space the elements are placed in, so that it can be
    // subtracted from `startPos`. No time has been stepped: `StartFly` has already laid out the
    // scatter.
    const base::Vec3 centre = effect->Flight().GetLocalPosition(start->GetTransform());
    std::vector<int> angles;
    for (const TweenElementData& data : effect->Flight().TempElements()) {
        const base::Vec2 d = data.startPos.XY() - centre.XY();
        EXPECT_NEAR(d.Length(), 100, 0.01);
        // With x passed first the angle is measured from straight up and grows clockwise: (0, 100)
        // gives 0 and (100, 0) gives 90.
        double a = std::atan2(d.x, d.y) * 180 / 3.14159265358979;
        // `atan2` answers between -180 and 180, so the element at 204 degrees comes out as -156
        // and is brought back by adding 360.
        if (a < 0) a += 360;
        angles.push_back(static_cast<int>(std::lround(a)));
    }
    std::sort(angles.begin(), angles.end());
    EXPECT_EQ(angles, (std::vector<int>{51, 102, 153, 204, 255, 306, 357}));
}

TEST_F(FlyEffectsTest, WithoutPoolingLandedElementsGoASecondLaterAndTheNextBurstMakesNewOnes) {
    auto* effect = Newer<FlyLinearEffect>();
    effect->DefaultParams().usePooling = false;
    // With no delay between elements both set off at once, which the size check below relies on.
    effect->DefaultParams().elementInsertTimeMultipler = 0;
    effect->StartFly(2, false);
    // These references turn false once their object is destroyed, which is how the test tells put
    // away from destroyed.
    std::vector<engine::Ref<Object>> first;
    for (std::size_t i = 0; i < effect->GetObject().ChildCount(); ++i) {
        if (effect->GetObject().Child(i)->ActiveSelf()) first.emplace_back(effect->GetObject().Child(i));
    }
    ASSERT_EQ(first.size(), 2U);
    // Just past the flight time of 0.5 s. The later checks fall at 0.85 s and 1.55 s, on either
    // side of 1.5 s, when the second after landing is over.
    t.StepSeconds(0.55);
    EXPECT_FALSE(first[0]->ActiveSelf());
    t.StepSeconds(0.3);
    EXPECT_TRUE(first[0]) << "kept for a second after landing";
    t.StepSeconds(0.7);
    EXPECT_FALSE(first[0]);
    EXPECT_FALSE(first[1]);
    effect->StartFly(2, false);
    EXPECT_EQ(Flying(effect->GetObject()), 2);
    EXPECT_EQ(effect->Flight().PooledCount(), 0U);
}

// `mine` never starts a burst. Clearing through it stops one that belongs to another object and to
// the other family, so the clearing is not limited to the effect it is called on.
TEST_F(FlyEffectsTest, ClearAllStopsEveryBurstWhereItStandsAndLeavesItMarkedFlying) {
    auto* mine = Newer<FlyLinearEffect>("Mine");
    auto* other = Older<FlyUIElementLinearEffect>("Other");
    other->StartFly(3, false);
    t.StepSeconds(0.3);
    ASSERT_GT(Flying(other->GetObject()), 0);
    Object* moving = nullptr;
    for (std::size_t i = 0; i < other->GetObject().ChildCount(); ++i) {
        if (other->GetObject().Child(i)->ActiveSelf()) moving = other->GetObject().Child(i);
    }
    // Position and landing count are noted before the clear, so that a whole second without change
    // shows the burst stopped and did not jump to its end.
    const base::Vec3 where = moving->GetTransform().LocalPosition();
    const std::size_t landed = recorder->landings.size();
    mine->ClearAll();
    t.StepSeconds(1);
    EXPECT_EQ(moving->GetTransform().LocalPosition(), where);
    EXPECT_EQ(recorder->landings.size(), landed);
    EXPECT_TRUE(other->IsFlying());
    other->StartFly(1, false);
    t.StepSeconds(1);
    EXPECT_EQ(recorder->landings.size(), landed) << "a start without force is refused";
    // The stopped burst never completes and so never clears the flying mark; force is the way to
    // start this effect again.
    other->StartFly(1, true);
    t.StepSeconds(1);
    EXPECT_EQ(recorder->landings.size(), landed + 1);
}

TEST_F(FlyEffectsTest, AnEffectOrItsTargetDestroyedInFlightIsNeverReachedAgain) {
    auto* effect = Newer<FlyFromCircleEffect>("Doomed");
    effect->StartFly(6, false);
    auto* survivor = Newer<FlyLinearEffect>("Survivor");
    Object* otherEnd = Object::Create("OtherEnd", canvas);
    otherEnd->AddComponent<LandingRecorder>();
    // Sends the survivor to a target of its own, so that `recorder` hears the doomed effect alone
    // and can be expected to stay empty.
    survivor->DefaultParams().endTarget = &otherEnd->GetTransform();
    survivor->StartFly(3, false);
    t.StepSeconds(0.7);
    Object::Destroy(&effect->GetObject());
    Object::Destroy(otherEnd);
    t.StepSeconds(2);
    EXPECT_TRUE(recorder->landings.empty());
    EXPECT_EQ(t.log.Count(base::LogLevel::Error), 0);
    // Covers both cases: the destroyed effect left no tween behind, and the survivor's burst ran
    // out although its target was gone.
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

TEST_F(FlyEffectsTest, ABurstGoesOnWhenItsTargetOrAnElementIsDestroyedAndStopsWhenALandingEndsTheEffect) {
    auto* effect = Newer<FlyLinearEffect>();
    int landed = 0, completed = 0;
    base::Lifetime owner;
    effect->AddOnElementFlyComplete(owner, [&landed](int, int) { ++landed; });
    effect->AddOnFlyTweenComplete(owner, [&completed] { ++completed; });
    effect->StartFly(4, false);
    t.StepSeconds(0.3);
    // The recorder is destroyed along with its object, so the rest of the test counts through
    // listeners on the effect.
    Object::Destroy(end);
    for (std::size_t i = 0; i < effect->GetObject().ChildCount(); ++i) {
        Object* child = effect->GetObject().Child(i);
        if (child->ActiveSelf()) {
            Object::Destroy(child);
            // Exactly one element is destroyed, which is why 3 of the 4 landings are expected.
            break;
        }
    }
    t.StepSeconds(2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(landed, 3) << "the destroyed element never lands; the others do, with nobody to tell at the end";
    EXPECT_FALSE(effect->IsFlying());

    // A listener that ends the effect at the first landing: nothing of it is reached afterwards.
    // The first target is gone, so it flies to a new one.
    end = Object::Create("End", canvas);
    // Has to come after `end` is replaced, because `Older` takes the target's transform when it is
    // called.
    auto* doomed = Older<FlyUIElementLinearCurvedEffect>("Doomed");
    int heard = 0;
    // The listener destroys the very effect that is calling it. `owner` belongs to the test and
    // stays alive, so it is not the end of the subscription's lifetime that stops the later calls.
    doomed->AddOnElementFlyComplete(owner, [&heard, doomed](int, int) {
        ++heard;
        Object::Destroy(&doomed->GetObject());
    });
    doomed->StartFly(5, false);
    t.StepSeconds(2);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
    EXPECT_EQ(t.log.Count(base::LogLevel::Error), 0);
}

TEST_F(FlyEffectsTest, TheTargetPopsForTenFramesPerLandingAndSettlesWhenTheLastIsIn) {
    auto* pop = end->AddComponent<FlyElementCompleteScaleEffect>();
    int raised = 0;
    base::Lifetime owner;
    pop->OnFlyElementDropComplete.AddListener(owner, [&raised] { ++raised; });

    // The landing message is sent by hand, with no burst running. A count of 1 out of 1 is already
    // the last landing, so the target does not pop at all.
    pop->ElementFlyComplete(1, 1);
    EXPECT_EQ(end->GetTransform().LocalScale(), base::Vec3::One());
    t.Step(30);
    EXPECT_EQ(raised, 0);

    struct Step {
        int current;
        int raisesAfter;  // over the 20 frames that follow
        bool poppedRightAfter;
    };
    // Landings 1 and 2 of 3 scale the target to 1.4 and raise the event once a frame for ten
    // frames. Landing 3 of 3 sets the scale to 1 at once and raises nothing.
    for (const Step& s : {Step{1, 10, true}, Step{2, 10, true}, Step{3, 0, false}}) {
        SCOPED_TRACE(s.current);
        raised = 0;
        pop->ElementFlyComplete(s.current, 3);
        EXPECT_EQ(end->GetTransform().LocalScale().x, s.poppedRightAfter ? 1.4F : 1.0F);
        // Twice the length of a pop, so a count of 10 shows that the raising stopped by itself.
        t.Step(20);
        EXPECT_EQ(raised, s.raisesAfter);
        EXPECT_EQ(end->GetTransform().LocalScale(), base::Vec3::One());
    }
}

}  // namespace
