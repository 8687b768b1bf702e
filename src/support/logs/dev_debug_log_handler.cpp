/*
 * Writes log lines to a file as they come and hands the previous run's file to the share sheet. On
 * its first frame the handler moves the file left by the last run to the "last" name, starts a new
 * one with a device header, then subscribes to log messages and appends each until an append fails
 * or the handler is destroyed. The share button polls the service locator until the handler
 * appears, then shows itself only if a previous file exists. Outside developer builds and the
 * editor the handler writes nothing and the button hides.
 */
#include "support/logs/dev_debug_log_handler.h"

#include "base/date_time.h"
#include "base/log.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "framework/services/service_locator.h"
#include "framework/utils/file_storage_utils.h"

namespace Vexmoor::Support {
namespace {

using engine::IsDeveloperBuildOrEditor;

// May be null. Write uses the result unchecked because _streamWritter only becomes true after a
// write through a non-null file system.
platform::IFileSystem* Files() {
    return engine::Application::Current().Platform().files;
}

}  // namespace

void DevDebugLogHandler::Describe(engine::TypeBuilder<DevDebugLogHandler>& b) {
    b.Attribute(BindAs<IDevDebugLogHandler>());
    b.Field("_lastLogFileName", &DevDebugLogHandler::_lastLogFileName);
    b.Field("_currentLogFileName", &DevDebugLogHandler::_currentLogFileName);
}

void DevDebugLogHandler::CombinePaths() {
    // The public queries can be called before the first frame, so the paths are built on demand.
    // The first build is kept, and later changes to the file-name fields have no effect.
    if (!_currentLogPathCombinedCashed.empty()) return;
    platform::IFileSystem* files = Files();
    const std::string folder = files ? files->PersistentDataPath() : std::string();
    _lastLogPathCombinedCashed = Utils::FileStorageUtils::Combine(folder, _lastLogFileName);
    _currentLogPathCombinedCashed = Utils::FileStorageUtils::Combine(folder, _currentLogFileName);
}

void DevDebugLogHandler::OnFirstFrame() {
    if (!IsDeveloperBuildOrEditor()) {
        base::Log::Info("DevDebugLogHandler no init cause not dev build");
        return;
    }
    platform::IFileSystem* files = Files();
    if (files == nullptr) return;
    CombinePaths();
    // Order matters: the old "last" file is removed to free its name, the current one takes that
    // name, and only then is a new current file written, which would otherwise replace the
    // previous run's lines.
    if (files->Exists(_currentLogPathCombinedCashed)) {
        if (files->Exists(_lastLogPathCombinedCashed)) files->Remove(_lastLogPathCombinedCashed);
        files->Rename(_currentLogPathCombinedCashed, _lastLogPathCombinedCashed);
    }
    platform::IDevice* device = engine::Application::Current().Platform().device;
    const std::string header =
        device ? fmt::format("Product {0} \ndevice : {1} \nos : {2} version : {3} \nudid : {4} \n \n ",
                             device->ProductName(), device->DeviceModel(), device->OperatingSystem(),
                             device->ApplicationVersion(), device->DeviceUniqueId())
               : std::string();
    _streamWritter = files->WriteFileAtomic(_currentLogPathCombinedCashed, header + "\n");
    if (!_streamWritter) base::Log::Warning("DevDebugLogHandler: cannot write {}", _currentLogPathCombinedCashed);
    _started = true;
    // Subscribing comes last, so the warning above is not passed to Write. The stack trace is
    // dropped.
    _subscription = engine::LogMessages::Current().MessageReceived.Subscribe(
        this, [this](const std::string& message, const std::string&, engine::LogType type) { Write(message, type); });
}

void DevDebugLogHandler::Write(const std::string& message, engine::LogType type) {
    if (!_streamWritter) return;
    const base::DateTime now = base::DateTime::FromUnixMilliseconds(engine::Time::UtcNowMillis());
    const std::string line = now.FormatDefault() + " " + std::string(engine::LogTypeName(type)) + " " + message + "\n";
    // A file that cannot be appended to is given up, rather than reported on every line.
    _streamWritter = Files()->AppendFile(_currentLogPathCombinedCashed, line);
}

void DevDebugLogHandler::OnDestroyed() {
    // The message source is reached through the application, which may already be gone at
    // shutdown; key 0 means nothing was subscribed.
    if (_subscription != 0 && engine::Application::Exists()) {
        engine::LogMessages::Current().MessageReceived.Unsubscribe(_subscription);
    }
    _streamWritter = false;
}

bool DevDebugLogHandler::IsLastLogAvailable() {
    CombinePaths();
    platform::IFileSystem* files = Files();
    return files != nullptr && files->Exists(_lastLogPathCombinedCashed);
}

std::string DevDebugLogHandler::LastLogPathCombined() {
    CombinePaths();
    // Until the first frame has moved the files, the previous run's lines still stand under the
    // current name.
    return _started ? _lastLogPathCombinedCashed : _currentLogPathCombinedCashed;
}

void LastLogShareButton::Describe(engine::TypeBuilder<LastLogShareButton>& b) {
    b.Base<UI::ButtonClickListener>();
}

void LastLogShareButton::OnCreated() {
    if (!IsDeveloperBuildOrEditor()) {
        GetObject().SetActive(false);
        return;
    }
    StartRoutine(FindHandler());
}

engine::Routine LastLogShareButton::FindHandler() {
    while (true) {
        engine::Component* found = ServiceLocator::Get(engine::TypeOf<IDevDebugLogHandler>());
        if (auto* handler = dynamic_cast<IDevDebugLogHandler*>(found)) {
            _logHandler = handler;
            _logHandlerComponent = found;
            GetObject().SetActive(handler->IsLastLogAvailable());
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void LastLogShareButton::OnButtonClick() {
    // The raw pointer stays set after the handler is destroyed; only the reference shows that.
    if (_logHandler == nullptr || _logHandlerComponent.Get() == nullptr) {
        base::Log::Error("_logHandler is null");
        return;
    }
    const std::string path = _logHandler->LastLogPathCombined();
    if (path.empty()) {
        base::Log::Error("Can't get file path for log!");
        return;
    }
    platform::IShareSheet* sheet = engine::Application::Current().Platform().shareSheet;
    if (sheet == nullptr) {
        base::Log::Error("LastLogShareButton: this device has no share sheet");
        return;
    }
    sheet->Share(platform::ShareRequest{"", "", path});
}

}  // namespace Vexmoor::Support
