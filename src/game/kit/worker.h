#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "engine/core/object.h"

namespace Vexmoor::Words {

/// A job that runs once on a thread of its own and reports, under a lock, that it has stopped. The
/// main thread polls `Stopped` and reads the job's results only after it reads true; it never waits
/// for the job. A worker is made with std::make_shared: its thread keeps it alive until the loop
/// ends. When the application ends, a job still running is asked to stop and waited for.
class Worker : public std::enable_shared_from_this<Worker> {
public:
    virtual ~Worker() = default;

    /// One unit of work; a job calls Stop from here when it is done.
    virtual void DoWork() = 0;
    /// Set-up, on the worker thread.
    virtual void Begin() = 0;
    /// Starts the thread that runs Begin and then DoWork until stopped.
    virtual void StartWorker();
    virtual void SetStopped();

    /// Asks the job to stop after the unit of work under way; safe from any thread.
    void Stop();
    bool Stopping() const;
    bool Stopped() const;
    float Progress() const;
    void SetProgress(float value);

    /// Runs on the worker thread once the loop has ended; may be empty.
    std::function<void()> OnStopped;

protected:
    /// The thread's body. An exception from the job ends the loop, is logged, and the worker still
    /// reads as stopped, so the main thread's polling ends.
    void Run();

private:
    mutable std::mutex stopLock;
    mutable std::mutex progressLock;
    bool stopping = false;
    bool stopped = false;
    float progress = 0;
};

/// Watches a worker from the main thread and hands it to a callback once it has stopped, then
/// destroys its own object.
class WorkerBehaviour : public engine::Component {
public:
    using FinishedCallback = std::function<void(Worker&)>;

    /// A new object, "worker", that starts the worker and watches it.
    static WorkerBehaviour* StartWorker(std::shared_ptr<Worker> worker, FinishedCallback finished);
    void Run(std::shared_ptr<Worker> worker, FinishedCallback finished);
    /// Stops the worker; its callback will not come.
    void Abort();

    void OnFrame() override;
    static void Describe(engine::TypeBuilder<WorkerBehaviour>& b);

private:
    std::shared_ptr<Worker> worker;
    FinishedCallback finishedCallback;
    bool aborted = false;
};

}  // namespace Vexmoor::Words
