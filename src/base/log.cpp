#include "base/log.h"

#include <mutex>
#include <utility>
#include <vector>

#include "base/text.h"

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

/// The bytes of a UTF-8 sequence that begins with `lead`; 0 for a byte no sequence begins with.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

/// The text with every byte that is not part of valid UTF-8 written as \xNN.
std::string EscapeInvalidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(text[i]));
        if (length > 0 && i + length <= text.size() && IsValidUtf8(text.substr(i, length))) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        out += fmt::format("\\x{:02X}", static_cast<unsigned char>(text[i]));
        ++i;
    }
    return out;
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
    // A line may carry bytes from a damaged file or a peer; every sink and reader expects text.
    std::string escaped;
    if (!IsValidUtf8(text)) {
        escaped = EscapeInvalidUtf8(text);
        text = escaped;
    }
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
