#pragma once

#include <string>

#include "engine/core/log_messages.h"
#include "engine/core/object.h"
#include "ui/widgets/button_click_listener.h"

namespace Vexmoor::Support {

/// The log file of a developer build's previous run.
class IDevDebugLogHandler {
public:
    virtual ~IDevDebugLogHandler() = default;
    virtual bool IsLastLogAvailable() = 0;
    /// The previous run's file; before the handler has started, the current file's.
    virtual std::string LastLogPathCombined() = 0;
};

/// In developer builds and the editor only: writes every line of the log to a file, and keeps the
/// previous run's file beside it.
class DevDebugLogHandler : public engine::Component, public IDevDebugLogHandler {
public:
    std::string _lastLogFileName = "DevDebugLogLast.txt";
    std::string _currentLogFileName = "DevDebugLogCurrent.txt";

    void OnFirstFrame() override;
    void OnDestroyed() override;
    bool IsLastLogAvailable() override;
    std::string LastLogPathCombined() override;

    static void Describe(engine::TypeBuilder<DevDebugLogHandler>& b);

private:
    void CombinePaths();
    void Write(const std::string& message, engine::LogType type);

    /// The current file is open for lines: each line is appended as it comes, so none is lost
    /// when the process ends without a goodbye.
    bool _streamWritter = false;
    std::string _lastLogPathCombinedCashed;
    std::string _currentLogPathCombinedCashed;
    bool _started = false;
    base::Event<>::Key _subscription = 0;
};

/// Hands the previous run's log file to the device's share sheet. Shown in developer builds and
/// the editor, and only when there is such a file.
class LastLogShareButton : public UI::ButtonClickListener {
public:
    void OnCreated() override;
    void OnButtonClick() override;
    static void Describe(engine::TypeBuilder<LastLogShareButton>& b);

private:
    engine::Routine FindHandler();
    IDevDebugLogHandler* _logHandler = nullptr;
    engine::Ref<engine::Component> _logHandlerComponent;  // keeps `_logHandler` from dangling
};

}  // namespace Vexmoor::Support
