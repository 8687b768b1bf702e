#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "engine/core/log_messages.h"
#include "engine/core/object.h"

namespace Vexmoor::Debuging {

/// One captured line of the log.
class LogLine {
public:
    LogLine(engine::LogType type, std::string message) : _logtype(type), _message(std::move(message)) {}
    engine::LogType Logtype() const { return _logtype; }
    const std::string& Message() const { return _message; }

private:
    engine::LogType _logtype;
    std::string _message;
};

/// What the support e-mail asks of the log kept in memory.
class IDebugLogHandler {
public:
    virtual ~IDebugLogHandler() = default;
    /// A header with the version and the device's id, then the kept lines of the chosen types.
    virtual std::string GetLogAsString(bool InfoLevel, bool WarningsLevel, bool ErrorLevel, bool ExceptionLevel) = 0;
    /// Writes the whole kept log to "log.txt" in the persistent-data folder; gives its path.
    virtual std::string SaveToFile() = 0;
};

/// Keeps the most recent lines of the log in memory, from its first frame on, so that a support
/// e-mail can carry them.
class DebugLogHandler : public engine::Component, public IDebugLogHandler {
public:
    bool _onlyInDebugBuilds = false;
    /// 0 or less: no limit.
    std::int32_t _maxLines = 512;

    void OnFirstFrame() override;
    std::string GetLogAsString(bool InfoLevel, bool WarningsLevel, bool ErrorLevel, bool ExceptionLevel) override;
    std::string SaveToFile() override;

    const std::deque<LogLine>& Lines() const { return _logQueue; }

    static void Describe(engine::TypeBuilder<DebugLogHandler>& b);

private:
    void HandleLog(const std::string& message, const std::string& stackTrace, engine::LogType type);

    std::string _path;
    std::int32_t _deletedLinesCounter = 0;
    std::deque<LogLine> _logQueue;
};

}  // namespace Vexmoor::Debuging
