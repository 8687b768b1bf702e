/*
 * Runs queued file jobs on one thread per name and holds the jobs that write, delete and save
 * cache files. Post adds to a name's queue and starts a thread if none is draining it; Drain takes
 * jobs until the queue is empty, then marks its worker finished for ReapFinished to join. The
 * queues, the worker list and the finished flags share one mutex, which is released while a job
 * runs.
 */
#include "framework/filecache/cache_workers.h"

#include <exception>

#include "base/log.h"

namespace Vexmoor {

void CacheWorkers::Post(const std::string& name, std::function<void()> job) {
    // Called before the lock is taken, since ReapFinished locks the same non-recursive mutex.
    ReapFinished();
    const std::lock_guard lock(mutex);
    const auto existing = queues.find(name);
    if (existing != queues.end()) {
        existing->second.push_back(std::move(job));
        return;
    }
    queues[name].push_back(std::move(job));
    auto worker = std::make_unique<Worker>();
    Worker* self = worker.get();
    workers.push_back(std::move(worker));
    // Started while the mutex is held: Drain blocks on it, so `thread` is assigned before the
    // worker can be seen as finished.
    self->thread = std::thread([this, name, self] { Drain(name, self); });
}

void CacheWorkers::Drain(const std::string& name, Worker* self) {
    for (;;) {
        std::function<void()> job;
        {
            const std::lock_guard lock(mutex);
            auto& queue = queues[name];
            if (queue.empty()) {
                // The queue goes in the same locked step that found it empty. A Post therefore
                // either adds its job before this check or finds no queue and starts a new thread;
                // no job is stranded.
                queues.erase(name);
                self->finished = true;
                return;
            }
            job = std::move(queue.front());
            queue.pop_front();
        }
        // A failed file operation is a miss on the next fetch; the worker itself goes on.
        try {
            job();
        } catch (const std::exception& e) {
            base::Log::Error("FilesLoader worker failed: {}", e.what());
        }
    }
}

void CacheWorkers::ReapFinished() {
    std::list<std::unique_ptr<Worker>> ended;
    {
        const std::lock_guard lock(mutex);
        for (auto it = workers.begin(); it != workers.end();) {
            if ((*it)->finished) {
                ended.push_back(std::move(*it));
                it = workers.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Joined outside the lock, so a slow join does not hold up other workers.
    for (auto& worker : ended) worker->thread.join();
}

void CacheWorkers::WaitAll() {
    for (;;) {
        std::list<std::unique_ptr<Worker>> running;
        {
            const std::lock_guard lock(mutex);
            running.swap(workers);
        }
        if (running.empty()) return;
        // Drain needs the mutex to end, so joining under it would deadlock. The outer loop picks
        // up workers added meanwhile.
        for (auto& worker : running) worker->thread.join();
    }
}

namespace {

void CreateFolderOf(platform::IFileSystem& files, const std::string& path) {
    const auto slash = path.find_last_of('/');
    // A path such as "/index" has its only slash at 0 and so no folder to create.
    if (slash != std::string::npos && slash > 0) files.CreateDirectories(path.substr(0, slash));
}

}  // namespace

void WriteFileToCacheTask::Run(platform::IFileSystem& files) const {
    CreateFolderOf(files, assetAdress);
    files.WriteFileAtomic(assetAdress, *assetBytes);
}

void RemoveFileFromCacheTask::Run(platform::IFileSystem& files) const {
    if (files.Exists(fileAddress) && !files.IsDirectory(fileAddress)) files.Remove(fileAddress);
}

void SaveCacheDataBaseTask::Run(platform::IFileSystem& files) const {
    CreateFolderOf(files, cacheDataBasePath);
    files.WriteFileAtomic(cacheDataBasePath, cacheVO);
}

}  // namespace Vexmoor
