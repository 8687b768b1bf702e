/*
 * Passes lines of the process log to the game's handlers as events on the main thread. The
 * constructor registers a sink that queues each line under a mutex, whichever thread logged it.
 * Deliver empties the queue and raises the event; the sink calls it when the main thread logged,
 * and the frame hooks call it for the rest. The sink holds the queue weakly, so a late call from a
 * worker finds it gone and returns.
 */
#include "engine/core/log_messages.h"

#include <deque>
#include <mutex>
#include <thread>

#include "base/log.h"

namespace engine {
namespace {

// Kept per thread, so that an exception reported on one thread does not change the type of a line
// another logs meanwhile.
thread_local bool nextLineIsException = false;

LogType TypeOf(base::LogLevel level) {
    switch (level) {
        case base::LogLevel::Error: return LogType::Error;
        case base::LogLevel::Warning: return LogType::Warning;
        case base::LogLevel::Debug:
        case base::LogLevel::Info: return LogType::Log;
    }
    return LogType::Log;
}

}  // namespace

// Shared with the sink, which a worker may still be running when the application ends.
struct LogMessages::Shared {
    std::mutex mutex;
    std::deque<std::pair<LogType, std::string>> waiting;
    // The thread that builds the object counts as the main one, so the first call to Current()
    // must come from it.
    std::thread::id mainThread = std::this_thread::get_id();
    bool delivering = false;  // main thread only
};

std::string_view LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

LogMessages::LogMessages() : shared(std::make_shared<Shared>()) {
    std::weak_ptr<Shared> weak = shared;
    LogMessages* self = this;
    sinkKey = base::Log::AddSink([weak, self](base::LogLevel level, std::string_view text) {
        const auto state = weak.lock();
        if (!state) return;
        const LogType type = nextLineIsException ? LogType::Exception : TypeOf(level);
        {
            const std::lock_guard lock(state->mutex);
            state->waiting.emplace_back(type, std::string(text));
        }
        // The main thread outlives the application only after the sink is gone, so `self` is
        // still there when the main thread gets here.
        if (std::this_thread::get_id() == state->mainThread) self->Deliver();
    });
}

LogMessages::~LogMessages() {
    base::Log::RemoveSink(sinkKey);
}

LogMessages& LogMessages::Current() {
    Application& application = Application::Current();
    if (auto* found = application.FindSystem<LogMessages>()) return *found;
    return application.AddSystem<LogMessages>();
}

void LogMessages::ReportException(std::string_view text) {
    nextLineIsException = true;
    base::Log::Error(text);
    nextLineIsException = false;
}

void LogMessages::Deliver() {
    if (shared->delivering) return;
    shared->delivering = true;
    for (;;) {
        std::pair<LogType, std::string> line;
        {
            // The lock ends before the event is raised, because a handler that logs makes the sink
            // take this same mutex. If a handler hears A and logs B, the sink queues B, the nested
            // Deliver returns at once, and this loop picks B up next.
            const std::lock_guard lock(shared->mutex);
            if (shared->waiting.empty()) break;
            line = std::move(shared->waiting.front());
            shared->waiting.pop_front();
        }
        static const std::string noStackTrace;
        MessageReceived.Raise(line.second, noStackTrace, line.first);
    }
    shared->delivering = false;
}

void LogMessages::OnInput(const std::vector<platform::InputEvent>&) { Deliver(); }
void LogMessages::OnEndOfFrame() { Deliver(); }

}  // namespace engine
