/*
 * Checks easing curves and the tween system against figures worked out by hand. The Tweens
 * functions create a tween, chained setters shape it, and the test application then steps
 * quarter-second frames that move it along. Setters and callbacks capture the test's locals by
 * reference, so no frame may be stepped once those locals are gone. The handles are kept to steer
 * a tween, and to check that it is really over after it completes, is killed or loses its target
 * object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "tests/support/test_app.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Object;
using engine::Tweens;

// Quarter(n) passes n × 0.25 s, so Quarter(4) plays a tween of 1 s to its end.
struct TweenTest : ::testing::Test {
    test::TestApp t{false};  // only the systems this test adds
    TweenTest() { t.app->AddSystem<engine::TweenSystem>(); }
    /// Frames of a quarter second: exact in binary, so the figures below are exact too.
    void Quarter(int n = 1) { t.Step(n, 0.25); }
};

TEST(Ease, EndsAreFixedAndKnownMidpointsHold) {
    // Walks the enum's own entries, so an ease added there is checked without touching this test.
    for (const auto& entry : engine::EnumTraits<Ease>::Entries()) {
        EXPECT_NEAR(engine::EaseValue(entry.value, 0), 0, 1e-5) << entry.name;
        EXPECT_NEAR(engine::EaseValue(entry.value, 1), 1, 1e-5) << entry.name;
    }
    // The figures follow from the formulas: InQuad 0.5² = 0.25, OutQuad 1 − 0.5² = 0.75, InOutQuad
    // 2 × 0.25² = 0.125, InQuint 0.5⁵ = 0.03125, OutExpo 1 − 2⁻⁵ = 0.96875, InSine 1 − cos 45° ≈
    // 0.29289.
    const struct { Ease ease; float t, expected; } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},      {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},   {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutSine, 0.5f, 0.5f},   {Ease::InQuint, 0.5f, 0.03125f},  {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InSine, 0.5f, 0.29289f},
    };
    for (const auto& c : cases) EXPECT_NEAR(engine::EaseValue(c.ease, c.t), c.expected, 1e-4) << static_cast<int>(c.ease);
    EXPECT_LT(engine::EaseValue(Ease::InBack, 0.2f), 0.0f);     // pulls back first
    EXPECT_GT(engine::EaseValue(Ease::OutBack, 0.8f), 1.0f);    // overshoots
    const engine::Curve curve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.5f);  // smooth half way between flat keys
    // Past the last key, at time 1, the curve gives that key's value.
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 0);

    // Read from data, out of order: the keys are sorted.
    struct Holder {
        engine::Curve curve;
        // Registers the member under the name used in the JSON, which is how OverwriteFromJson
        // finds it.
        static void Describe(engine::TypeBuilder<Holder>& b) { b.Field("curve", &Holder::curve); }
    } holder;
    const auto json = base::Json::Parse(R"({"curve": {"keys": [{"time": 1, "value": 1}, {"time": 0, "value": 0}]}})");
    ASSERT_TRUE(engine::OverwriteFromJson(holder, *json));
    EXPECT_FLOAT_EQ(holder.curve.Evaluate(0.5f), 0.5f);
}

TEST_F(TweenTest, SequenceTimingMatchesHandWorkedFigures) {
    // A is inserted at 0.5 and runs 1 s; B is appended after it (1.5 to 2.5); C joins B for 0.5 s.
    float a = -1, b = -1, c = -1;
    std::vector<std::string> calls;
    // The inner lambda captures v, itself a reference, and so writes straight into the caller's a,
    // b or c.
    auto linear = [](float& v, double d) {
        return Tweens::Value(0, 10, d, [&v](float x) { v = x; }).SetEase(Ease::Linear);
    };
    auto seq = Tweens::NewSequence();
    seq.Insert(0.5, linear(a, 1))
        .Append(linear(b, 1))
        .Join(linear(c, 0.5))
        .InsertCallback(0.25, [&] { calls.push_back("at 0.25"); })
        .AppendCallback([&] { calls.push_back("at end"); })
        .OnComplete([&] { calls.push_back("complete"); });
    // Append starts at the current end and Join at the start of the item appended last: 0.5 + 1 +
    // 1 = 2.5. C ends at 2.0, inside B, and adds nothing.
    EXPECT_DOUBLE_EQ(seq.Duration(), 2.5);

    // The −1 stands for a value not written yet: an item must not write even its start value
    // before its turn. At 1.75, b is 0.25 s into 1 s, so 2.5, while c is 0.25 s into 0.5 s, so 5.
    // In the last row the end callback and the completion arrive in the same frame, taking the
    // count from 1 to 3.
    const struct { double time; float a, b, c; std::size_t calls; } rows[] = {
        {0.25, -1, -1, -1, 1}, {0.5, 0, -1, -1, 1},  {0.75, 2.5f, -1, -1, 1}, {1.5, 10, 0, 0, 1},
        {1.75, 10, 2.5f, 5, 1}, {2.0, 10, 5, 10, 1}, {2.25, 10, 7.5f, 10, 1}, {2.5, 10, 10, 10, 3},
    };
    double now = 0;
    for (const auto& row : rows) {
        // Turns the gap between rows into frames: from 0.75 to 1.5 is 0.75 / 0.25 = 3. The cast
        // loses nothing, as these times are exact in binary.
        Quarter(static_cast<int>((row.time - now) / 0.25));
        now = row.time;
        EXPECT_FLOAT_EQ(a, row.a) << "at " << row.time;
        EXPECT_FLOAT_EQ(b, row.b) << "at " << row.time;
        EXPECT_FLOAT_EQ(c, row.c) << "at " << row.time;
        EXPECT_EQ(calls.size(), row.calls) << "at " << row.time;
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"at 0.25", "at end", "complete"}));
    EXPECT_FALSE(seq.IsActive());  // killed on completion
    // Another second passes to show that no callback runs twice.
    Quarter(4);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    // A frame that lands on the seam between two passes shows the start of the next one, so
    // Restart gives 0 at 1.0 and 2.0, and 10 at the very end. Yoyo's third pass runs forwards
    // again and ends at 10. Incremental adds 10 a pass and ends at 30.
    const struct { LoopType type; float at[6]; } cases[] = {
        // Values at 0.5, 1.0, 1.5, 2.0, 2.5 and 3.0 s of a 1 s tween from 0 to 10 with three loops.
        {LoopType::Restart, {5, 0, 5, 0, 5, 10}},
        {LoopType::Yoyo, {5, 10, 5, 0, 5, 10}},
        {LoopType::Incremental, {5, 10, 15, 20, 25, 30}},
    };
    for (const auto& c : cases) {
        float v = 0;
        int completes = 0;
        auto tw = Tweens::Value(0, 10, 1, [&v](float x) { v = x; })
                      .SetEase(Ease::Linear)
                      .SetLoops(3, c.type)
                      .OnComplete([&] { ++completes; });
        for (float expected : c.at) {
            Quarter(2);
            EXPECT_FLOAT_EQ(v, expected) << engine::EnumName(c.type);
        }
        // Completion is reported once for the whole tween, not once a loop.
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(tw.IsActive());
    }
}

TEST_F(TweenTest, YoyoSequenceRunsItsItemsBackwards) {
    float a = 0, b = 0;
    std::vector<float> seen;
    auto seq = Tweens::NewSequence()
                   .Append(Tweens::Value(0, 10, 1, [&a](float x) { a = x; }).SetEase(Ease::Linear))
                   .Append(Tweens::Value(0, 4, 1, [&b](float x) { b = x; }).SetEase(Ease::Linear))
                   .SetLoops(2, LoopType::Yoyo);
    // Eight steps of 0.5 s cover the 2 s sequence out and back. On the way back b runs first, and
    // a must hold its 10 until b is at 0 again.
    for (int i = 0; i < 8; ++i) {
        Quarter(2);
        seen.push_back(a);
        seen.push_back(b);
    }
    // 0.5: a 5; 1.0: a 10, b 0; 1.5: b 2; 2.0: b 4; then back: 2.5: b 2; 3.0: b 0; 3.5: a 5; 4.0: a 0.
    const std::vector<float> expected{5, 0, 10, 0, 10, 2, 10, 4, 10, 2, 10, 0, 5, 0, 0, 0};
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, DelayStartAndNestedSequences) {
    float v = 0;
    std::vector<std::string> calls;
    auto inner = Tweens::NewSequence()
                     .AppendInterval(0.5)
                     .Append(Tweens::Value(0, 1, 0.5, [&v](float x) { v = x; }).SetEase(Ease::Linear))
                     .OnStart([&] { calls.push_back("inner start"); })
                     .OnComplete([&] { calls.push_back("inner complete"); });
    // The delay comes before the sequence's own time: 0.5 + 0.25 + 1 for the inner sequence, so
    // the end is at 1.75.
    auto outer = Tweens::NewSequence().AppendInterval(0.25).Append(inner).SetDelay(0.5);
    outer.OnStart([&] { calls.push_back("outer start"); });
    Quarter(1);
    EXPECT_TRUE(calls.empty());
    Quarter(1);  // 0.5: the delay is over
    EXPECT_EQ(calls, std::vector<std::string>{"outer start"});
    Quarter(1);  // 0.75: the inner sequence begins
    // The inner sequence reports its start although it opens with an empty interval and v has not
    // moved.
    EXPECT_EQ(calls.size(), 2u);
    // At 1.5 the outer sequence is at 1.0 and the inner one at 0.75, which is 0.25 s into a tween
    // of 0.5 s.
    Quarter(3);  // 1.5: half way through the inner tween
    EXPECT_FLOAT_EQ(v, 0.5f);
    Quarter(1);
    EXPECT_FLOAT_EQ(v, 1);
    EXPECT_EQ(calls.back(), "inner complete");
    EXPECT_FALSE(outer.IsActive());
}

TEST_F(TweenTest, KillByIdWithAndWithoutCompleting) {
    float a = 0, b = 0, other = 0;
    int completes = 0, kills = 0;
    // The handles made here are dropped by the callers: the system keeps the tweens running, and
    // the id is enough to reach them.
    auto make = [&](float& v, const char* id) {
        return Tweens::Value(0, 10, 1, [&v](float x) { v = x; })
            .SetEase(Ease::Linear)
            .SetId(id)
            .OnComplete([&] { ++completes; })
            .OnKill([&] { ++kills; });
    };
    make(a, "flyelements_main");
    make(b, "flyelements_main");
    make(other, "other");
    Quarter(1);
    EXPECT_TRUE(Tweens::IsTweening("flyelements_main"));
    // Returns how many tweens it ended. Without the second argument OnKill runs but OnComplete
    // does not.
    EXPECT_EQ(Tweens::Kill("flyelements_main"), 2);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 2);
    EXPECT_FALSE(Tweens::IsTweening("flyelements_main"));
    Quarter(1);
    EXPECT_FLOAT_EQ(a, 2.5f);  // stopped where it was
    EXPECT_FLOAT_EQ(other, 5);
    // With true the tween first jumps to its end, from 5 to 10, and both callbacks run.
    EXPECT_EQ(Tweens::Kill("other", true), 1);
    EXPECT_FLOAT_EQ(other, 10);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 3);
    EXPECT_EQ(Tweens::Kill("other"), 0);
    Quarter(1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, PausePlayRestartAndComplete) {
    float v = 0;
    int completes = 0;
    auto tw = Tweens::Value(0, 10, 1, [&v](float x) { v = x; })
                  .SetEase(Ease::Linear)
                  .SetAutoKill(false)
                  .OnComplete([&] { ++completes; });
    Quarter(1);
    tw.Pause();
    // Time spent paused is not made up later: after Play, one quarter takes v from 2.5 to 5.
    Quarter(2);
    EXPECT_FLOAT_EQ(v, 2.5f);
    EXPECT_FALSE(tw.IsPlaying());
    tw.Play();
    Quarter(1);
    EXPECT_FLOAT_EQ(v, 5);
    // Takes effect within the call, with no frame stepped before the check; Restart below does
    // too.
    tw.Complete();
    EXPECT_FLOAT_EQ(v, 10);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(tw.IsActive());  // kept: auto-kill is off
    tw.Restart();
    EXPECT_FLOAT_EQ(v, 0);
    // A restarted tween plays its full second and reports completion again.
    Quarter(4);
    EXPECT_FLOAT_EQ(v, 10);
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsFrozen) {
    float scaled = 0, unscaled = 0;
    Tweens::Value(0, 10, 1, [&](float x) { scaled = x; }).SetEase(Ease::Linear);
    Tweens::Value(0, 10, 1, [&](float x) { unscaled = x; }).SetEase(Ease::Linear).SetUnscaled();
    // Scaled time now stands still, while the unscaled tween gets the full 0.5 s and reaches 5.
    engine::Time::SetTimeScale(0);
    Quarter(2);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(unscaled, 5);
    engine::Time::SetTimeScale(1);
    // The frozen tween goes on from 0, with nothing caught up, and is half way after 0.5 s.
    Quarter(2);
    EXPECT_FLOAT_EQ(scaled, 5);
}

TEST_F(TweenTest, TransformHelpersReachTheirEnds) {
    Object* o = Object::Create("o");
    auto* rect = o->Rect();
    ASSERT_NE(rect, nullptr);
    Tweens::MoveAnchored(*rect, {100, 50}, 1).SetEase(Ease::Linear);
    // The single number sets all three axes. This tween and the two after it name no ease, since
    // they are checked at their ends, where the curve's shape no longer matters; the move is also
    // checked half way and needs the linear one.
    Tweens::Scale(o->GetTransform(), 2.0f, 0.5);
    Tweens::RotateZ(o->GetTransform(), 90, 0.5);
    Tweens::Size(*rect, {10, 20}, 0.5);
    Quarter(2);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 50);
    EXPECT_EQ(o->GetTransform().LocalScale(), (base::Vec3{2, 2, 2}));
    EXPECT_FLOAT_EQ(o->GetTransform().LocalEulerAngles().z, 90);
    EXPECT_EQ(rect->SizeDelta(), (base::Vec2{10, 20}));
    Quarter(2);
    EXPECT_EQ(rect->AnchoredPosition(), (base::Vec2{100, 50}));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DestroyedTargetsEndTheirTweensQuietly) {
    // Each case destroys the tween's object from inside one of its callbacks, or from outside.
    enum class Where { OnUpdate, OnComplete, Outside, NestedOnComplete };
    for (const Where where : {Where::OnUpdate, Where::OnComplete, Where::Outside, Where::NestedOnComplete}) {
        Object* o = Object::Create("target");
        int updates = 0, completes = 0, kills = 0;
        engine::TweenRef tween;
        if (where == Where::NestedOnComplete) {
            // The sequence is tied to the object; its first item destroys it on landing.
            auto first = Tweens::MoveLocal(o->GetTransform(), {10, 0, 0}, 0.5).OnComplete([o] { Object::Destroy(o); });
            // In this case updates counts starts of the second item, which must stay at 0: the
            // target is gone by the time its turn comes.
            auto second = Tweens::MoveLocal(o->GetTransform(), {20, 0, 0}, 0.5).OnStart([&] { ++updates; });
            tween = Tweens::NewSequence()
                        .Append(first)
                        .Append(second)
                        .SetTarget(o)
                        .OnComplete([&] { ++completes; })
                        .OnKill([&] { ++kills; });
        } else {
            tween = Tweens::MoveLocal(o->GetTransform(), {10, 0, 0}, 0.5)
                        .OnUpdate([&, o] {
                            ++updates;
                            if (where == Where::OnUpdate) Object::Destroy(o);
                        })
                        .OnComplete([&, o] {
                            ++completes;
                            if (where == Where::OnComplete) Object::Destroy(o);
                        })
                        .OnKill([&] { ++kills; });
        }
        Quarter(1);
        // One frame has run by now, so the tween is half way when its target goes.
        if (where == Where::Outside) Object::Destroy(o);
        Quarter(4);
        EXPECT_FALSE(tween.IsActive());
        // Losing the target is not a kill: the tween ends without calling OnKill.
        EXPECT_EQ(kills, 0) << static_cast<int>(where);
        // Destroying in OnUpdate stops at the first update, and destroying from outside comes
        // after one frame. In the OnComplete case both frames of the 0.5 s tween update, giving 2.
        EXPECT_EQ(updates, where == Where::OnUpdate ? 1 : where == Where::Outside ? 1 : where == Where::OnComplete ? 2 : 0);
        EXPECT_EQ(completes, where == Where::OnComplete ? 1 : 0) << static_cast<int>(where);
        EXPECT_EQ(Tweens::ActiveCount(), 0);
    }
}

TEST_F(TweenTest, CallbacksMayKillTheirOwnTweenOrMakeNewOnes) {
    float v = 0;
    int updates = 0, kills = 0;
    // Declared ahead of the assignment because the update callback captures it by reference; it
    // holds the tween by the time the first frame runs.
    engine::Tween self;
    self = Tweens::Value(0, 10, 1, [&v](float x) { v = x; })
               .OnUpdate([&] {
                   ++updates;
                   self.Kill();
                   self.OnUpdate(nullptr);  // replacing the running callback is safe too
               })
               .OnKill([&] {
                   ++kills;
                   // Adds a tween while the system is still stepping the old ones, which must not
                   // disturb that step.
                   Tweens::Value(0, 1, 0.25, [&v](float x) { v = x; });
               });
    Quarter(1);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(kills, 1);
    Quarter(1);  // the tween made during the step starts in the next frame
    EXPECT_FLOAT_EQ(v, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, EmptySequenceCompletesAtOnceAndStaleHandlesAreHarmless) {
    int completes = 0;
    // With no items the duration is 0, so the first frame both starts and completes it.
    auto seq = Tweens::NewSequence().SetId("flyelements_main").OnComplete([&] { ++completes; });
    Quarter(1);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(seq.IsActive());
    // The handle now refers to a finished sequence, so these calls must change nothing. Were it
    // still reachable, Kill(true) would count a second completion.
    seq.Append(Tweens::Delay(1)).Play();
    seq.Kill(true);
    EXPECT_EQ(seq.Duration(), 0);
    EXPECT_EQ(completes, 1);
}

}  // namespace
