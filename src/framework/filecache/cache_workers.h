#pragma once

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/file_system.h"

namespace Vexmoor {

/// Runs the cache's file operations off the main thread, in the order they were asked for per
/// name: a short-lived thread drains one name's queue and ends, so a write and a later eviction of
/// one file never overlap. Destroying it waits for every queued operation.
class CacheWorkers {
public:
    CacheWorkers() = default;
    ~CacheWorkers() { WaitAll(); }
    CacheWorkers(const CacheWorkers&) = delete;
    CacheWorkers& operator=(const CacheWorkers&) = delete;

    /// Queues a job behind the earlier ones of the same name. Called from the main thread.
    void Post(const std::string& name, std::function<void()> job);
    /// Blocks until every job posted so far has run.
    void WaitAll();
    /// Joins the threads that have ended; a cheap call for each frame or post.
    void ReapFinished();

private:
    struct Worker {
        std::thread thread;
        bool finished = false;  // guarded by mutex
    };
    void Drain(const std::string& name, Worker* self);

    std::mutex mutex;
    std::map<std::string, std::list<std::function<void()>>> queues;  // a name is present while drained
    std::list<std::unique_ptr<Worker>> workers;
};

/// One downloaded file written into the cache folder, replacing any file of that name.
struct WriteFileToCacheTask {
    std::string assetAdress;  // full path of the cached file
    std::shared_ptr<const std::string> assetBytes;
    void Run(platform::IFileSystem& files) const;
};

/// One evicted or cleared file deleted when it is there.
struct RemoveFileFromCacheTask {
    std::string fileAddress;  // full path
    void Run(platform::IFileSystem& files) const;
};

/// The cache index written over its old file.
struct SaveCacheDataBaseTask {
    std::string cacheDataBasePath;  // full path of the index file
    std::string cacheVO;  // the index as text, taken on the main thread so the writer never sees it change
    void Run(platform::IFileSystem& files) const;
};

}  // namespace Vexmoor
