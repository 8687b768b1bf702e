#pragma once

#include <cstdint>
#include <string_view>

namespace VexmoorDL {

/// The client's log: one level filter for the process and a prefix per level, written through the
/// engine's log.
class Logger {
public:
    enum class Level : std::uint8_t { DEBUG = 0, INFO = 1, WARNING = 2, ERROR = 3 };

    static void SetLogLevel(Level level);
    static Level LogLevel();
    static void LogDebug(std::string_view message);
    static void LogInfo(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    /// A hook for the engine's own log lines; the client ignores them.
    static void HandleLog(std::string_view, std::string_view, int) {}
};

}  // namespace VexmoorDL
