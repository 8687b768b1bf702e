/*
 * Drops messages below the current level and writes the rest, with a prefix, to the engine's log.
 * The level is kept in the current application's state, so reading or setting it needs an
 * application, while logging also works without one.
 */
#include "datalake/logger.h"

#include <string>

#include "base/log.h"
#include "engine/core/application.h"

namespace VexmoorDL {
namespace {

struct LoggerState {
    Logger::Level level = Logger::Level::INFO;
};

LoggerState& State() { return engine::Application::Current().State<LoggerState>(); }

// Relies on the order of the enum's values: at WARNING (2), an INFO message (1) is dropped.
// Without an application there is no stored level, and warnings and errors still pass.
bool Allows(Logger::Level level) {
    if (!engine::Application::Exists()) return level >= Logger::Level::WARNING;
    return level >= State().level;
}

void Write(Logger::Level level, base::LogLevel channel, std::string_view prefix, std::string_view message) {
    if (!Allows(level)) return;
    std::string line(prefix);
    line += message;
    base::Log::Write(channel, line);
}

}  // namespace

void Logger::SetLogLevel(Level level) { State().level = level; }
Logger::Level Logger::LogLevel() { return State().level; }

void Logger::LogDebug(std::string_view message) {
    // Debug lines share the Info channel, so only the prefix tells them apart there.
    Write(Level::DEBUG, base::LogLevel::Info, "[VXSDK] [DEBUG] ", message);
}
void Logger::LogInfo(std::string_view message) {
    Write(Level::INFO, base::LogLevel::Info, "[VXSDK] [INFO] ", message);
}
void Logger::LogWarning(std::string_view message) {
    Write(Level::WARNING, base::LogLevel::Warning, "[VXSDK] [WARNING] ", message);
}
void Logger::LogError(std::string_view message) {
    Write(Level::ERROR, base::LogLevel::Error, "[VXSDK] [ERROR] ", message);
}

}  // namespace VexmoorDL
