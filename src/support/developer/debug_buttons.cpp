/*
 * Five click listeners, each passing its click on to one service or platform facility. They hold
 * no state and look their target up at each click, so none of them keeps a pointer that could go
 * stale. When the target is absent, the two that open a debugging tool log a warning, while the
 * cache and save buttons do nothing.
 */
#include "support/developer/debug_buttons.h"

#include "base/log.h"
#include "engine/core/application.h"
#include "engine/prefs/prefs.h"
#include "framework/filecache/files_load_service.h"
#include "framework/saves/save_interfaces.h"
#include "framework/services/service_locator.h"

namespace Vexmoor::Debuging {

void ButtonApplovinDebugger::Describe(engine::TypeBuilder<ButtonApplovinDebugger>& b) {
    b.Base<UI::ButtonClickListener>();
}

void ButtonApplovinDebugger::OnButtonClick() {
    platform::IMediationDebugger* debugger = engine::Application::Current().Platform().mediationDebugger;
    // The pointer is null in a build without the debugger; the warning explains a click that shows
    // nothing.
    if (debugger == nullptr) {
        base::Log::Warning("ButtonApplovinDebugger: this build has no mediation debugger");
        return;
    }
    debugger->ShowMediationDebugger();
}

void ButtonClearCache::Describe(engine::TypeBuilder<ButtonClearCache>& b) {
    b.Base<UI::ButtonClickListener>();
}

void ButtonClearCache::OnButtonClick() {
    // Touches the file loader's cache only; preferences and the save have buttons of their own.
    if (auto* loader = ServiceLocator::Get<IFilesLoader>()) loader->ClearCache();
}

void ButtonClearPreferences::Describe(engine::TypeBuilder<ButtonClearPreferences>& b) {
    b.Base<UI::ButtonClickListener>();
}

void ButtonClearPreferences::OnButtonClick() {
    // Spares no key, whichever feature wrote it. The log line names the button's object, which
    // tells several such buttons apart.
    engine::Prefs::DeleteAll();
    base::Log::Info("ButtonClearPreferences: every preference deleted ({})", GetObject().Name());
}

void ButtonDeleteSave::Describe(engine::TypeBuilder<ButtonDeleteSave>& b) {
    b.Base<UI::ButtonClickListener>();
}

void ButtonDeleteSave::OnButtonClick() {
    if (auto* saves = ServiceLocator::Get<Saves::ISaveService>()) saves->DeleteSaveData();
}

void ButtonShowDebugConsole::Describe(engine::TypeBuilder<ButtonShowDebugConsole>& b) {
    b.Base<UI::ButtonClickListener>();
}

void ButtonShowDebugConsole::OnButtonClick() {
    platform::IDebugConsole* console = engine::Application::Current().Platform().debugConsole;
    if (console == nullptr) {
        base::Log::Warning("ButtonShowDebugConsole: this build has no debug console");
        return;
    }
    console->Show();
}

}  // namespace Vexmoor::Debuging
