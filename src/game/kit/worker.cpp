#include "game/kit/worker.h"

#include <exception>
#include <thread>

#include "base/log.h"

namespace Vexmoor::Words {

void Worker::StartWorker() {
    std::thread([self = shared_from_this()] { self->Run(); }).detach();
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
    const std::shared_ptr<Worker> done = std::move(worker);
    if (!aborted && finishedCallback) finishedCallback(*done);
    engine::Object::Destroy(&GetObject());
}

}  // namespace Vexmoor::Words
