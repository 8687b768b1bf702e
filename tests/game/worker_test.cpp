/*
 * Runs small counting jobs on real worker threads and checks each way they can end: by themselves,
 * on request, by an exception, through a watcher on the main thread, and with the application. The
 * job's atomic counter is how a test sees progress while the job still runs. Tests spin on that
 * counter or on the stopped flag instead of sleeping, so they do not depend on timing.
 */
#include "game/kit/worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "engine/core/world.h"
#include "tests/game/kit_fixture.h"

namespace Vexmoor::Words::Testing {
namespace {

/// Counts its units of work; stops itself after `stopAfter` of them when that is above 0.
class CountingJob : public Worker {
public:
    int stopAfter = 0;
    bool throwInBegin = false;
    std::atomic<int> units{0};
    int result = 0;

    void Begin() override {
        if (throwInBegin) throw std::runtime_error("no dictionary");
    }
    void DoWork() override {
        const int done = ++units;
        // With stopAfter at 2, the second unit sets the result and then stops. The result is a
        // plain int, so it has to be written before Stop() and read only after the job has ended.
        if (stopAfter > 0 && done >= stopAfter) {
            result = 42;
            Stop();
        }
    }
};

void AwaitStopped(const Worker& worker) {
    while (!worker.Stopped()) std::this_thread::yield();
}

TEST(Worker, AJobThatStopsItselfRunsOneUnitAndOneThatDoesNotRunsUntilStopped) {
    KitApp kit;
    auto once = std::make_shared<CountingJob>();
    once->stopAfter = 1;
    std::atomic<bool> heard{false};
    once->OnStopped = [&heard] { heard = true; };
    once->StartWorker();
    // OnStopped follows the stopped flag on the worker thread.
    while (!heard.load()) std::this_thread::yield();
    EXPECT_TRUE(once->Stopped());
    EXPECT_EQ(once->units.load(), 1);
    EXPECT_TRUE(once->Stopping());

    auto endless = std::make_shared<CountingJob>();
    endless->StartWorker();
    while (endless->units.load() < 3) std::this_thread::yield();
    EXPECT_FALSE(endless->Stopped());
    endless->Stop();
    AwaitStopped(*endless);
    // Read after the stop, so a different count later would mean that a unit ran past it.
    const int units = endless->units.load();
    std::this_thread::yield();
    EXPECT_EQ(endless->units.load(), units);
}

TEST(Worker, AFailingJobStillReadsAsStoppedAndTheFailureIsLogged) {
    KitApp kit;
    auto job = std::make_shared<CountingJob>();
    job->throwInBegin = true;
    job->StartWorker();
    AwaitStopped(*job);
    EXPECT_EQ(job->units.load(), 0);
    EXPECT_TRUE(kit.t.log.Contains("no dictionary"));
}

TEST(WorkerBehaviour, HandsTheFinishedJobToTheMainThreadUnlessAbortedAndThenGoes) {
    KitApp kit;
    struct Case {
        bool abort;
        int expectedCalls;
    };
    for (const Case c : {Case{false, 1}, Case{true, 0}}) {
        auto job = std::make_shared<CountingJob>();
        // The aborted job gets 0 and would run for ever, so only Abort() can end it; the other
        // ends itself after two units.
        job->stopAfter = c.abort ? 0 : 2;
        int calls = 0, result = 0;
        const std::thread::id main = std::this_thread::get_id();
        std::thread::id calledOn;
        WorkerBehaviour* watcher = WorkerBehaviour::StartWorker(job, [&](Worker& w) {
            ++calls;
            result = static_cast<CountingJob&>(w).result;
            calledOn = std::this_thread::get_id();
        });
        EXPECT_EQ(watcher->GetObject().Name(), "worker");
        engine::Ref<engine::Object> object = &watcher->GetObject();
        if (c.abort) watcher->Abort();
        AwaitStopped(*job);
        kit.t.Step();
        EXPECT_EQ(calls, c.expectedCalls);
        if (!c.abort) {
            EXPECT_EQ(result, 42);
            EXPECT_EQ(calledOn, main);
        }
        EXPECT_FALSE(object) << "the watcher's object is destroyed";
    }
}

TEST(Worker, AJobStillRunningWhenTheGameEndsIsStoppedAndWaitedFor) {
    // Declared outside the inner block so that the job outlives the application and can be
    // questioned afterwards.
    auto endless = std::make_shared<CountingJob>();
    {
        KitApp kit;
        endless->StartWorker();
        while (endless->units.load() == 0) std::this_thread::yield();
    }
    EXPECT_TRUE(endless->Stopping());
    EXPECT_TRUE(endless->Stopped());
    EXPECT_EQ(endless.use_count(), 1) << "its thread has let go of it";
}

}  // namespace
}  // namespace Vexmoor::Words::Testing
