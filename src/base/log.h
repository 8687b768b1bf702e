#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace base {

enum class LogLevel : std::uint8_t { Debug, Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

/// The process's one log: every line goes to each sink that is attached, in attach order.
/// Sinks are called on the thread that logs, so a sink must be safe to call from any thread.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    /// Returns a key for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int key);

    static void Write(LogLevel level, std::string_view text);

    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Debug(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
    }
};

/// Attaches a sink for as long as it lives.
class ScopedLogSink {
public:
    explicit ScopedLogSink(Log::Sink sink) : key(Log::AddSink(std::move(sink))) {}
    ~ScopedLogSink() { Log::RemoveSink(key); }
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    int key;
};

}  // namespace base
