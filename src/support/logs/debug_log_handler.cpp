/*
 * Collects the engine's log messages in memory and renders them as one text, either filtered for a
 * caller or written to a file. Messages arrive through a subscription made at the first frame;
 * each is stamped and queued, and the oldest are dropped beyond the line limit. Filtering happens
 * only on reading, so lines that a reader leaves out still take up room in the queue.
 */
#include "support/logs/debug_log_handler.h"

#include "base/date_time.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "framework/services/service_locator.h"

namespace Vexmoor::Debuging {
namespace {

using engine::IsDeveloperBuildOrEditor;

bool IsSelected(engine::LogType type, bool info, bool warnings, bool errors, bool exceptions) {
    switch (type) {
        case engine::LogType::Log: return info;
        case engine::LogType::Warning: return warnings;
        case engine::LogType::Error: return errors;
        case engine::LogType::Exception: return exceptions;
        // Asserts are queued, but no flag selects them, so they are absent from the text even when
        // all four flags are true.
        case engine::LogType::Assert: return false;
    }
    return false;
}

}  // namespace

void DebugLogHandler::Describe(engine::TypeBuilder<DebugLogHandler>& b) {
    b.Attribute(BindAs<IDebugLogHandler>());
    b.Field("_onlyInDebugBuilds", &DebugLogHandler::_onlyInDebugBuilds);
    b.Field("_maxLines", &DebugLogHandler::_maxLines);
}

void DebugLogHandler::OnFirstFrame() {
    platform::IFileSystem* files = engine::Application::Current().Platform().files;
    // Set ahead of the early return below, so SaveToFile has its path even when capturing is off.
    _path = (files ? files->PersistentDataPath() : std::string()) + "/log.txt";
    _logQueue.clear();
    if (_onlyInDebugBuilds && !IsDeveloperBuildOrEditor()) return;
    engine::LogMessages::Current().MessageReceived.Subscribe(
        this, [this](const std::string& message, const std::string& stackTrace, engine::LogType type) {
            HandleLog(message, stackTrace, type);
        });
}

// The stack trace is not kept; a line holds the local date and time, the type's name and the
// message.
void DebugLogHandler::HandleLog(const std::string& message, const std::string&, engine::LogType type) {
    const base::DateTime now =
        base::DateTime::FromUnixMilliseconds(engine::Time::UtcNowMillis()).ToLocal(engine::Time::UtcOffsetMinutes());
    _logQueue.emplace_back(type, now.FormatDefault() + " " + std::string(engine::LogTypeName(type)) + " " + message);
    // Zero or less means no limit. With a limit of 3, a fourth line pushes out the oldest and the
    // counter goes up to 1.
    if (_maxLines <= 0) return;
    while (_logQueue.size() > static_cast<std::size_t>(_maxLines)) {
        _logQueue.pop_front();
        ++_deletedLinesCounter;
    }
}

std::string DebugLogHandler::GetLogAsString(bool info, bool warnings, bool errors, bool exceptions) {
    platform::IDevice* device = engine::Application::Current().Platform().device;
    std::string text = "Application version: " + (device ? device->ApplicationVersion() : std::string()) +
                       " \n Device id: " + (device ? device->DeviceUniqueId() : std::string()) + " \n";
    // The number covers dropped lines of every type, including those that this call's flags would
    // have left out.
    if (_deletedLinesCounter > 0) {
        text += " \n... (first " + std::to_string(_deletedLinesCounter) +
                " lines of log was removed by limits of DebugLogHandler ) ... \n\n";
    }
    for (const LogLine& line : _logQueue) {
        if (IsSelected(line.Logtype(), info, warnings, errors, exceptions)) text += line.Message() + "\n";
    }
    return text;
}

std::string DebugLogHandler::SaveToFile() {
    platform::IFileSystem* files = engine::Application::Current().Platform().files;
    if (files == nullptr) return _path;
    if (files->Exists(_path)) files->Remove(_path);
    // A failed write shows only in the log: the path is returned either way, so a returned path
    // does not prove that the file exists.
    if (!files->WriteFileAtomic(_path, GetLogAsString(true, true, true, true))) {
        base::Log::Warning("DebugLogHandler: could not write {}", _path);
    }
    return _path;
}

}  // namespace Vexmoor::Debuging
