#include "base/log.h"

#include <mutex>
#include <utility>
#include <vector>

namespace base {
namespace {

struct SinkTable {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextKey = 1;
};

SinkTable& Table() {
    static SinkTable table;
    return table;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

int Log::AddSink(Sink sink) {
    auto& table = Table();
    const std::lock_guard lock(table.mutex);
    const int key = table.nextKey++;
    table.sinks.emplace_back(key, std::move(sink));
    return key;
}

void Log::RemoveSink(int key) {
    auto& table = Table();
    const std::lock_guard lock(table.mutex);
    std::erase_if(table.sinks, [key](const auto& entry) { return entry.first == key; });
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& table = Table();
    // A sink may log in turn (a sink that reports its own failure), so it runs outside the lock.
    std::vector<Sink> sinks;
    {
        const std::lock_guard lock(table.mutex);
        sinks.reserve(table.sinks.size());
        for (const auto& entry : table.sinks) sinks.push_back(entry.second);
    }
    for (const auto& sink : sinks) sink(level, text);
}

}  // namespace base
