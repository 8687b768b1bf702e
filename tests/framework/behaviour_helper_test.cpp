/*
 * Exercises the static BehaviourHelper, which hands delayed calls, timers, update listeners and
 * routines to one hub object in the persistent scene. Most tests build a Hub, schedule work
 * through the static calls, then step frames and compare counters or log text. Frame length and
 * time scale are chosen per test, because the expected counts follow from them. The log wording is
 * checked literally, so changing a message in the helper breaks tests here.
 */
#include "framework/utils/behaviour_helper.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "framework/register_types.h"
#include "tests/support/test_app.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace Vexmoor::Testing {
namespace {

using namespace std::chrono_literals;
using Utils::BehaviourHelper;

// Gives a test an application with the hub already running. Framework types are registered before
// Initialize, which creates the hub's object. Instance() dereferences without a check, so it may
// be used only while that object exists.
struct Hub {
    Hub() {
        RegisterFrameworkTypes(t.app->Types());
        BehaviourHelper::Initialize();
    }
    Utils::BehaviourInstance& Instance() { return *BehaviourHelper::Instance(); }
    test::TestApp t;
};

// Counts its calls and can remove itself from inside OnUpdate, that is, while the hub is still
// walking its listeners.
struct CountingListener : Utils::IUpdate {
    int calls = 0;
    bool removeSelf = false;
    void OnUpdate() override {
        ++calls;
        if (removeSelf) BehaviourHelper::RemoveFromUpdate(this);
    }
};

TEST(BehaviourHelper, BeforeInitializeEveryOperationWarnsAndSchedulesNothing) {
    test::TestApp t;
    RegisterFrameworkTypes(t.app->Types());
    bool ran = false;
    BehaviourHelper::DelayCallback(0, [&] { ran = true; });
    EXPECT_EQ(BehaviourHelper::AddTimer(
                  0s, [&] { ran = true; }, "a", false),
              nullptr);
    EXPECT_TRUE(t.log.Contains("the hub is not initialised"));
    t.Step(3);
    EXPECT_FALSE(ran);

    BehaviourHelper::Initialize();
    // The repeated call must do no harm: afterwards the instance is still the object found under
    // the hub's name.
    BehaviourHelper::Initialize();
    Utils::BehaviourInstance* instance = BehaviourHelper::Instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetObject().GetScene(), &engine::World::Current().PersistentScene());
    EXPECT_EQ(engine::World::Current().PersistentScene().FindRoot(BehaviourHelper::HubObjectName),
              &instance->GetObject());

    // Once the hub's object is gone the hub reads as not initialised again.
    engine::Object::Destroy(&instance->GetObject());
    t.Step();
    t.log.Clear();
    // The log was cleared just before, so the warning checked next comes from the IsInitialized
    // query itself.
    EXPECT_FALSE(BehaviourHelper::IsInitialized());
    EXPECT_TRUE(t.log.Contains("the hub is not initialised"));
}

TEST(BehaviourHelper, DelayedCallsFollowRealTimeAndRunInALaterFrame) {
    Hub hub;
    // With game time stopped, the callbacks can run only if their delay is measured in real time.
    engine::Time::SetTimeScale(0);
    int soon = 0, later = 0;
    BehaviourHelper::DelayCallback(0, [&] {
        ++soon;
        BehaviourHelper::DelayCallback(0, [&] { ++later; });  // added while the list is walked
    });
    EXPECT_EQ(soon, 0);
    hub.t.Step();
    EXPECT_EQ(soon, 1);
    // Even with a delay of 0, the nested callback waits for a later frame instead of joining the
    // pass that added it.
    EXPECT_EQ(later, 0);
    hub.t.Step(3);
    EXPECT_EQ(soon, 1);
    EXPECT_EQ(later, 1);
}

TEST(BehaviourHelper, TimersCountWholeSecondsAndOneShotTimersLeaveTheirSlot) {
    struct Case {
        std::chrono::duration<double> interval;
        bool once;
        double seconds;
        int firings;
    };
    // Fractions of a second are dropped from the interval: 2.5 s becomes 2 s, so 4.1 s holds
    // firings at 2 and 4. An interval of 0.2 s becomes 0 and fires on each frame; its 6 firings in
    // 0.1 s correspond to frames of 1/60 s.
    const Case cases[] = {
        {2.5s, false, 4.1, 2},   // fires every 2 s
        {1.9s, false, 2.05, 2},  // every 1 s
        {0.5s, true, 1.0, 1},    // interval 0: the first pass, then gone
        {0.2s, false, 0.1, 6},   // interval 0 repeating: every frame
    };
    for (const Case& c : cases) {
        // A fresh hub per case keeps timers from earlier cases out of the count and puts the new
        // timer in slot 0.
        Hub hub;
        int firings = 0;
        if (c.once) {
            BehaviourHelper::AddTimerOnce(
                c.interval, [&] { ++firings; }, false);
        } else {
            BehaviourHelper::AddTimer(
                c.interval, [&] { ++firings; }, "t", false);
        }
        hub.t.StepSeconds(c.seconds);
        EXPECT_EQ(firings, c.firings) << c.interval.count();
        if (c.once) {
            EXPECT_EQ(hub.Instance().TimerSlot(0), nullptr);
        }
    }
}

TEST(BehaviourHelper, ASecondTimerOfAnIdStopsTheFirstAndAFullArrayDoubles) {
    Hub hub;
    int first = 0, second = 0;
    auto a = BehaviourHelper::AddTimer(
        0s, [&] { ++first; }, "a", false);
    EXPECT_TRUE(hub.t.log.Contains("Add Timer: Timer: interval:0.00"));
    BehaviourHelper::AddTimer(
        0s, [&] { ++second; }, "a", false);
    EXPECT_TRUE(hub.t.log.Contains("Timer stopped: a"));
    // Disposal is immediate, but the slot is checked only after a step, because the hub clears
    // disposed timers as it runs its frame. The first callback never fires.
    EXPECT_TRUE(a->IsDisposed());
    hub.t.Step();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(hub.Instance().TimerSlot(0), nullptr);

    BehaviourHelper::AddTimer(
        5s, [] {}, "b", true);
    EXPECT_TRUE(hub.t.log.Contains("Add Timer: Timer: interval:5.00"));
    auto c = BehaviourHelper::AddTimer(
        5s, [] {}, "c", true);
    // The second "a" still holds a slot and "b" takes the one that was freed, so "c" finds both
    // full. The array grows from 2 to 4 slots and "c" goes into the last one, index 3, leaving
    // index 2 empty.
    ASSERT_EQ(hub.Instance().TimerSlotCount(), 4u);
    EXPECT_EQ(hub.Instance().TimerSlot(2), nullptr);
    EXPECT_EQ(hub.Instance().TimerSlot(3), c.get());

    hub.t.log.Clear();
    // Stopping an unknown id is a quiet no-op: no "Timer stopped" line is written for it.
    BehaviourHelper::StopTimer("nobody");
    BehaviourHelper::StopTimer("c");
    EXPECT_FALSE(hub.t.log.Contains("Timer stopped: nobody"));
    EXPECT_TRUE(c->IsDisposed());
    hub.t.Step();
    EXPECT_EQ(hub.Instance().TimerSlot(3), nullptr);
}

TEST(BehaviourHelper, ALongFrameFiresATimerOnceAndTheSurplusCarriesOver) {
    Hub hub;
    // Raised so that the 3.2 s frame below reaches the timer whole instead of being clamped.
    engine::World::Current().time.maximumDeltaTime = 10;
    engine::Time::SetTimeScale(0);
    int firings = 0;
    BehaviourHelper::AddTimer(
        1s, [&] { ++firings; }, "real", true);
    // One firing takes one interval off the accumulated time: 3.2 leaves 2.2, then 2.21 leaves
    // 1.21, then 1.22 leaves 0.22. The fourth frame brings 0.23, which is below 1 s. The timer
    // runs although the time scale is 0, because its last argument is true.
    hub.t.Step(1, 3.2);
    EXPECT_EQ(firings, 1);
    hub.t.Step(1, 0.01);
    EXPECT_EQ(firings, 2);
    hub.t.Step(1, 0.01);
    EXPECT_EQ(firings, 3);
    hub.t.Step(1, 0.01);
    EXPECT_EQ(firings, 3);  // 0.23 s left
}

TEST(BehaviourHelper, AListenerThatRemovesItselfIsNotCalledAgainAndTheOthersRun) {
    Hub hub;
    // The leaving listener sits between two others, so a walk that skipped a neighbour after the
    // removal would show up in either direction.
    CountingListener below, leaving, above;
    leaving.removeSelf = true;
    BehaviourHelper::AddOnUpdate(&below);
    BehaviourHelper::AddOnUpdate(&leaving);
    BehaviourHelper::AddOnUpdate(&above);
    hub.t.Step(3);
    EXPECT_EQ(leaving.calls, 1);
    EXPECT_EQ(below.calls, 3);
    EXPECT_EQ(above.calls, 3);
    BehaviourHelper::RemoveFromUpdate(&below);
    hub.t.Step();
    EXPECT_EQ(below.calls, 3);
    EXPECT_EQ(above.calls, 4);
}

// Counts one step before the wait and one after it, then throws, so the counter shows how far the
// routine got. It writes through the pointer, so the int must outlive the routine.
engine::Routine Failing(int* steps) {
    ++*steps;
    co_await engine::WaitRealSeconds{1};
    ++*steps;
    throw std::runtime_error("broken");
}

engine::Routine Finishing(int* steps) {
    co_await engine::NextFrame{};
    ++*steps;
}

TEST(BehaviourHelper, ASafeRoutineHandsItsErrorToTheCallbackAndTheOthersGoOn) {
    Hub hub;
    int failingSteps = 0, finishingSteps = 0, plainSteps = 0, calls = 0;
    std::string error = "unset";
    // Starts as a non-null exception, so that finding nullptr later proves the callback ran and
    // reported a normal end.
    std::exception_ptr normal = std::make_exception_ptr(std::logic_error("unset"));
    BehaviourHelper::StartSafeRoutine(Failing(&failingSteps), [&](std::exception_ptr e) {
        ++calls;
        try {
            if (e) std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            error = ex.what();
        }
    });
    BehaviourHelper::StartSafeRoutine(Finishing(&finishingSteps), [&](std::exception_ptr e) { normal = e; });
    const auto plain = BehaviourHelper::StartRoutine(Finishing(&plainSteps));
    // A routine runs up to its first wait as soon as it is started, before any frame is stepped.
    EXPECT_EQ(failingSteps, 1);
    hub.t.StepSeconds(0.5);
    EXPECT_EQ(finishingSteps, 1);
    EXPECT_EQ(plainSteps, 1);
    EXPECT_EQ(normal, nullptr);
    EXPECT_EQ(calls, 0);
    hub.t.StepSeconds(1);
    EXPECT_EQ(failingSteps, 2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(error, "broken");
    EXPECT_FALSE(hub.Instance().IsRunning(plain));
    // The exception went to the callback alone; nothing was logged as an error.
    EXPECT_EQ(hub.t.log.Count(base::LogLevel::Error), 0);
}

TEST(BehaviourHelper, PauseListenersHearThePauseAndTheHubLogsPauseAndQuit) {
    struct PauseListener : Utils::IPauseFocusChanged {
        std::vector<bool> heard;
        void OnPaused(bool paused) override { heard.push_back(paused); }
        void OnFocus(bool) override { ADD_FAILURE() << "focus is never reported"; }
    };
    Hub hub;
    PauseListener listener, removed;
    BehaviourHelper::AddPauseFocusListener(&listener);
    BehaviourHelper::AddPauseFocusListener(&removed);
    BehaviourHelper::RemovePauseFocusListener(&removed);
    hub.t.app->SetPaused(true);
    hub.t.app->SetPaused(false);
    EXPECT_EQ(listener.heard, (std::vector<bool>{true, false}));
    EXPECT_TRUE(removed.heard.empty());
    EXPECT_TRUE(hub.t.log.Contains("Application pause changed: True"));
    EXPECT_TRUE(hub.t.log.Contains("Application pause changed: False"));
    EXPECT_FALSE(hub.Instance().Paused());
    hub.t.Quit();
    EXPECT_TRUE(hub.t.log.Contains("On App QUit"));
}

}  // namespace
}  // namespace Vexmoor::Testing
