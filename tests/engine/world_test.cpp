/*
 * Drives objects, components, events, routines and timers through a test application that moves on
 * only when a test steps it. Journal components append "tag:call" strings to the vector in the
 * fixture, and tests compare that vector, or plain counters captured by handlers and routines,
 * before and after each step. This separates what happens at once, such as activation or a
 * routine's first step, from what waits for a frame or for its end. The time scale is shared
 * state, so tests that change it set it back to 1.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/core/world.h"
#include "tests/support/test_app.h"

namespace {

using engine::Component;
using engine::Object;
using engine::Ref;
using engine::Routine;

/// Writes each life-cycle call it gets into a shared journal.
class Journal : public Component {
public:
    // Not owned. It is set after AddComponent returns, and Note drops whatever arrives while it is
    // null, so a call made during AddComponent leaves no entry.
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    void Note(const std::string& what) {
        if (journal) journal->push_back(tag + ":" + what);
    }
    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("enabled"); }
    void OnFirstFrame() override { Note("first"); }
    void OnFrame() override { Note("frame"); }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }
};

/// Holds references into its own template, and an event other objects listen to.
class Linker : public Component {
public:
    Ref<Object> target;
    Ref<Journal> journal;
    // The default differs from the 42 a test gives its template, so a copy holding 42 must have
    // received the value and not just been constructed afresh.
    int counter = 7;
    base::Event<> pinged;
    // Names the fields by which a template copy is filled in: references to objects, references to
    // components and plain values. The event is not described here.
    static void Describe(engine::TypeBuilder<Linker>& b) {
        b.Field("target", &Linker::target);
        b.Field("journal", &Linker::journal);
        b.Field("counter", &Linker::counter);
    }
};

struct WorldTest : ::testing::Test {
    std::vector<std::string> journal;  // outlives the application, whose end still writes to it
    test::TestApp t;

    Journal* MakeJournal(const std::string& tag, Object* parent = nullptr) {
        Object* o = Object::Create(tag, parent);
        auto* j = o->AddComponent<Journal>();
        j->journal = &journal;
        j->tag = tag;
        return j;
    }
};

TEST_F(WorldTest, LifeCycleCallsComeInOrderAndDestructionWaitsForTheFrameEnd) {
    journal.clear();
    Object* holder = Object::Create("holder");
    // An inactive parent holds back the created and enabled calls until the journal pointer and
    // tag are set below; otherwise they could pass unrecorded.
    holder->SetActive(false);
    Object* o = Object::Create("a", holder);
    auto* j = o->AddComponent<Journal>();
    j->journal = &journal;
    j->tag = "a";
    EXPECT_TRUE(journal.empty());  // inactive: nothing yet
    holder->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:created", "a:enabled"}));
    t.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:created", "a:enabled", "a:first", "a:frame"}));

    journal.clear();
    Ref<Journal> ref(j);
    Object::Destroy(o);
    EXPECT_FALSE(ref);      // reads as none at once
    EXPECT_TRUE(journal.empty());  // the calls come at the end of the frame
    t.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:disabled", "a:destroyed"}));
    EXPECT_EQ(holder->ChildCount(), 0u);
}

TEST_F(WorldTest, ASubscriberDestroyedBeforeTheEventIsRaisedIsNotCalled) {
    Object* source = Object::Create("source");
    auto* linker = source->AddComponent<Linker>();
    Journal* listener = MakeJournal("listener");
    int calls = 0;
    linker->pinged.Subscribe(listener, [&] { ++calls; });
    Object::Destroy(&listener->GetObject());
    // Raised twice on purpose: first while the listener is only marked as destroyed, then after
    // the step has removed it. Neither may call the handler.
    linker->pinged.Raise();
    t.Step();
    linker->pinged.Raise();
    EXPECT_EQ(calls, 0);
}

TEST_F(WorldTest, AnObjectDestroyedInsideItsOwnEventHandlerIsSafe) {
    Object* o = Object::Create("self");
    auto* linker = o->AddComponent<Linker>();
    int after = 0;
    linker->pinged.Subscribe(linker, [&] {
        Object::Destroy(o);
        linker->counter = 1;  // still valid memory until the frame ends
    });
    linker->pinged.Subscribe(linker, [&] { ++after; });  // its owner is gone: skipped
    linker->pinged.Raise();
    EXPECT_EQ(after, 0);
    t.Step(2);
    EXPECT_EQ(t.app->GetWorld().ActiveScene().RootCount(), 0u);
}

// steps is 1 when StartRoutine returns and 2 after the next frame. Destroying the owner does not
// cut the current step short; the routine is dropped at its following wait.
Routine DestroySelfThenContinue(Object* self, int* steps) {
    ++*steps;
    co_await engine::NextFrame{};
    ++*steps;
    Object::Destroy(self);
    co_await engine::NextFrame{};
    ++*steps;  // never reached: the routine ends with its object
}

// The handle comes by pointer because the first step runs inside StartRoutine, before the caller
// has assigned the result. It may be read only after the first wait. StopRoutine returns normally
// here, and the code after it runs on to the next co_await.
Routine StopsItself(Component* owner, engine::RoutineHandle* self, int* steps) {
    ++*steps;
    co_await engine::WaitSeconds{0.5};
    ++*steps;
    owner->StopRoutine(*self);
    co_await engine::NextFrame{};
    ++*steps;
}

Routine Child(int* steps) {
    ++*steps;
    co_await engine::WaitRealSeconds{0.1};
    ++*steps;
}

// Counts to 6 in all. Starting it runs the child's first step (1). Once 0.1 real seconds pass, the
// child ends (2), the parent resumes (3) and the second child starts (4). The same wait again
// gives 5 for the child and 6 for the parent.
Routine Parent(int* steps) {
    auto child = Child(steps);
    co_await child;
    ++*steps;
    auto again = Child(steps);
    co_await again;
    ++*steps;
}

TEST_F(WorldTest, RoutinesRunTheirFirstStepAtOnceAndEndWithTheirObject) {
    Journal* j = MakeJournal("r");
    int steps = 0;
    j->StartRoutine(DestroySelfThenContinue(&j->GetObject(), &steps));
    EXPECT_EQ(steps, 1);
    t.Step(5);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(t.app->GetWorld().LiveRoutineCount(), 0u);
}

TEST_F(WorldTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
    Journal* j = MakeJournal("r");
    int steps = 0;
    engine::RoutineHandle handle;
    handle = j->StartRoutine(StopsItself(j, &handle, &steps));
    t.StepSeconds(0.4);
    EXPECT_EQ(steps, 1);
    t.StepSeconds(0.2);
    EXPECT_EQ(steps, 2);
    t.Step(3);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(j->IsRunning(handle));
}

TEST_F(WorldTest, NestedRoutinesRunInTheSameFrameAndScaledWaitsRestAtTimeScaleZero) {
    Journal* j = MakeJournal("r");
    int steps = 0;
    j->StartRoutine(Parent(&steps));
    EXPECT_EQ(steps, 1);
    t.StepSeconds(0.12);
    EXPECT_EQ(steps, 4);  // child ended, parent went on, second child began, all in one frame
    t.StepSeconds(0.12);
    EXPECT_EQ(steps, 6);

    int scaled = 0;
    engine::Time::SetTimeScale(0);
    j->Invoke(0.1, [&] { ++scaled; });
    // A whole second passes, ten times the delay, yet at scale 0 none of it counts towards the
    // invoke. Back at scale 1, 0.2 seconds are enough for it to fire.
    t.StepSeconds(1);
    EXPECT_EQ(scaled, 0);
    engine::Time::SetTimeScale(1);
    t.StepSeconds(0.2);
    EXPECT_EQ(scaled, 1);
}

TEST_F(WorldTest, ExceptionsFromCallsAndRoutinesAreLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        int frames = 0;
        void OnFrame() override {
            ++frames;
            throw std::runtime_error("frame failed");
        }
    };
    auto* thrower = Object::Create("t")->AddComponent<Thrower>();
    Journal* after = MakeJournal("after");
    journal.clear();
    t.Step(2);
    // Two frames counted for two steps: a component that throws is still called in the next frame,
    // and the other component gets its calls as well.
    EXPECT_EQ(thrower->frames, 2);
    EXPECT_GE(std::count(journal.begin(), journal.end(), "after:frame"), 2);
    EXPECT_TRUE(t.log.Contains("frame failed"));

    Ref<Journal> gone;
    after->Invoke(0, [&] { gone->Note("x"); });  // a null reference throws, is logged, frame goes on
    t.Step(2);
    EXPECT_TRUE(t.log.Contains("that is gone"));
}

TEST_F(WorldTest, ATemplateCopysReferencesPointIntoTheCopy) {
    // The template lives among the prototypes: inactive, never called.
    Object* proto = t.app->GetWorld().CreateObject("Card", nullptr, &t.app->GetWorld().PrototypeScene(), true);
    Object* label = Object::Create("Label", proto);
    auto* labelJournal = label->AddComponent<Journal>();
    auto* linker = proto->AddComponent<Linker>();
    linker->target = label;
    linker->journal = labelJournal;
    linker->counter = 42;
    Object* outside = Object::Create("Outside");
    auto* outsideLinker = outside->AddComponent<Linker>();
    // A reference to the copied root itself must be redirected too, not just one to a child. This
    // source is an ordinary object in the active scene, not a prototype.
    outsideLinker->target = outside;

    Object* copy = Object::Instantiate(*proto);
    auto* copied = copy->GetComponent<Linker>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->counter, 42);
    EXPECT_EQ(copied->target.Get(), copy->Find("Label"));
    EXPECT_EQ(copied->journal.Get(), copy->Find("Label")->GetComponent<Journal>());
    EXPECT_NE(copied->target.Get(), label);
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_FALSE(proto->ActiveInHierarchy());

    Object* outsideCopy = Object::Instantiate(*outside);
    EXPECT_EQ(outsideCopy->GetComponent<Linker>()->target.Get(), outsideCopy);
}

}  // namespace

namespace {

// Each of these three routines holds a single wait and nothing else, so that wait alone decides
// the idle time while it runs.
Routine WaitsScaled(double seconds) { co_await engine::WaitSeconds{seconds}; }
Routine WaitsReal(double seconds) { co_await engine::WaitRealSeconds{seconds}; }
Routine WaitsAFrame() { co_await engine::NextFrame{}; }

// Expected values are real seconds, whatever the time scale. An invoke 2 scaled seconds away at
// scale 0.5 is 4 real seconds off; half a real second later 1.75 scaled seconds remain, which is
// 3.5 real ones. A wait for the next frame is due at once, hence 0, and infinity once it has
// ended.
struct IdleCase {
    const char* name;
    double timeScale;
    std::function<void(Component&)> start;
    double idle;       // seconds, at once
    double afterHalf;  // after half a second of frames
};

TEST_F(WorldTest, TheIdleTimeIsTheRealTimeToTheNextTimedThing) {
    constexpr double never = std::numeric_limits<double>::infinity();
    const IdleCase cases[] = {
        {"nothing timed", 1, [](Component&) {}, never, never},
        {"an invoke", 1, [](Component& c) { c.Invoke(2, [] {}); }, 2, 1.5},
        {"an invoke in slow time", 0.5, [](Component& c) { c.Invoke(2, [] {}); }, 4, 3.5},
        {"an invoke in frozen time", 0, [](Component& c) { c.Invoke(2, [] {}); }, never, never},
        {"a real-time invoke in slow time", 0.5, [](Component& c) { c.InvokeRealtime(2, [] {}); }, 2, 1.5},
        {"a repeating invoke", 1, [](Component& c) { c.InvokeRepeating(1, 0.25, [] {}); }, 1, 0.5},
        {"a routine waiting scaled seconds", 1, [](Component& c) { c.StartRoutine(WaitsScaled(3)); }, 3, 2.5},
        {"a routine waiting real seconds", 0.5, [](Component& c) { c.StartRoutine(WaitsReal(0.75)); }, 0.75, 0.25},
        {"a routine waiting for a frame", 1, [](Component& c) { c.StartRoutine(WaitsAFrame()); }, 0, never},
    };
    // Infinity is compared for equality because infinity minus infinity is not a number, which no
    // tolerance can measure. Finite times get a small tolerance for the rounding that builds up
    // over the steps.
    const auto expectIdle = [this, never](double expected, const std::string& what) {
        const double idle = t.app->IdleSeconds();
        if (expected == never) EXPECT_EQ(idle, never) << what;
        else EXPECT_NEAR(idle, expected, 1e-6) << what;
    };
    for (const IdleCase& test : cases) {
        engine::Time::SetTimeScale(test.timeScale);
        Journal* j = MakeJournal(test.name);
        t.Step(2);  // past its first-frame call and the first frame's drawing, which are due at once
        test.start(*j);
        expectIdle(test.idle, test.name);
        t.Step(30);
        expectIdle(test.afterHalf, std::string(test.name) + ", half a second on");
        // All cases share one application, so whatever a case started must vanish with its owner
        // before the next one begins. The 2 second invokes, for instance, are still pending here,
        // and would shorten the next case's idle time if they survived.
        Object::Destroy(&j->GetObject());
        t.Step();
        expectIdle(never, std::string(test.name) + ": nothing is left once its owner is gone");
    }
    engine::Time::SetTimeScale(1);
}

}  // namespace
