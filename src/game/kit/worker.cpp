/*
 * Runs a job on a thread of its own and lets another thread notice its end by polling. StartWorker
 * launches a thread whose body, Run, calls Begin once and DoWork until a stop is asked for, then
 * sets the stopped flag and calls OnStopped. WorkerBehaviour reads that flag in OnFrame, and once
 * it is set hands the job to its callback and destroys its own object. While an application
 * exists, the threads are filed in its WorkerThreads state, whose destructor stops and joins them.
 */
#include "game/kit/worker.h"

#include <atomic>
#include <exception>
#include <thread>
#include <vector>

#include "base/log.h"
#include "engine/core/application.h"

namespace Vexmoor::Words {

namespace {
/// The threads of the running application's workers. None outlives the application: at its end
/// each job is asked to stop and its thread is joined once the unit under way is done.
struct WorkerThreads {
    struct Entry {
        // Weak, so that the list does not keep a finished job and its results in memory.
        std::weak_ptr<Worker> worker;
        // Set by the thread after Run has returned, so the join in Prune waits only for the
        // thread's last few steps.
        std::shared_ptr<std::atomic<bool>> done;
        std::thread thread;
    };
    std::vector<Entry> entries;

    WorkerThreads() = default;
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;
    ~WorkerThreads() {
        // Every job is asked to stop before the first join, so they wind down side by side: three
        // jobs with a second of work left each take about one second, not three.
        for (Entry& entry : entries) {
            if (auto worker = entry.worker.lock()) worker->Stop();
        }
        for (Entry& entry : entries) {
            if (entry.thread.joinable()) entry.thread.join();
        }
    }
    /// Joins the threads that have returned, so that finished jobs leave nothing behind.
    void Prune() {
        std::erase_if(entries, [](Entry& entry) {
            if (!entry.done->load()) return false;
            entry.thread.join();
            return true;
        });
    }
};
}  // namespace

void Worker::StartWorker() {
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([self = shared_from_this(), done] {
        self->Run();
        done->store(true);
    });
    if (!engine::Application::Exists()) {
        // There is no application state to file the thread in, and destroying a std::thread that
        // is still joinable would terminate the program.
        thread.detach();
        return;
    }
    auto& threads = engine::Application::Current().State<WorkerThreads>();
    threads.Prune();
    threads.entries.push_back({weak_from_this(), std::move(done), std::move(thread)});
}

void Worker::Run() {
    try {
        Begin();
        while (!Stopping()) DoWork();
    } catch (const std::exception& error) {
        base::Log::Error("Worker: the job failed: {}", error.what());
    } catch (...) {
        base::Log::Error("Worker: the job failed");
    }
    SetStopped();
}

void Worker::SetStopped() {
    {
        const std::lock_guard lock(stopLock);
        stopped = true;
    }
    // Called with the lock released, because the callback may itself call Stop or Stopped, which
    // take the same mutex.
    if (OnStopped) OnStopped();
}

void Worker::Stop() {
    const std::lock_guard lock(stopLock);
    stopping = true;
}

bool Worker::Stopping() const {
    const std::lock_guard lock(stopLock);
    return stopping;
}

bool Worker::Stopped() const {
    const std::lock_guard lock(stopLock);
    return stopped;
}

float Worker::Progress() const {
    const std::lock_guard lock(progressLock);
    return progress;
}

void Worker::SetProgress(float value) {
    const std::lock_guard lock(progressLock);
    progress = value;
}

void WorkerBehaviour::Describe(engine::TypeBuilder<WorkerBehaviour>&) {}

WorkerBehaviour* WorkerBehaviour::StartWorker(std::shared_ptr<Worker> worker, FinishedCallback finished) {
    engine::Object* object = engine::Object::Create("worker");
    auto* behaviour = object->AddComponent<WorkerBehaviour>();
    behaviour->Run(std::move(worker), std::move(finished));
    return behaviour;
}

void WorkerBehaviour::Run(std::shared_ptr<Worker> job, FinishedCallback finished) {
    worker = std::move(job);
    finishedCallback = std::move(finished);
    if (worker) worker->StartWorker();
}

void WorkerBehaviour::Abort() {
    aborted = true;
    if (worker) worker->Stop();
}

void WorkerBehaviour::OnFrame() {
    if (!worker || !worker->Stopped()) return;
    // Moving the pointer out leaves `worker` empty, so a further OnFrame returns at once and the
    // callback comes only once; the local keeps the job alive while the callback reads it.
    const std::shared_ptr<Worker> done = std::move(worker);
    if (!aborted && finishedCallback) finishedCallback(*done);
    engine::Object::Destroy(&GetObject());
}

}  // namespace Vexmoor::Words
