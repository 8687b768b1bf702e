/*
 * Enters the support module's components and services in the engine's type registry, one call per
 * type. None of the calls depends on the build: developer tools such as DevDebugLogHandler are
 * registered too and check for a developer build when they run.
 */
#include "support/register_types.h"

#include "engine/records/describe.h"
#include "support/developer/axis_drawer.h"
#include "support/developer/button_add_currency_cheat.h"
#include "support/developer/clear_all_local_cache.h"
#include "support/developer/console_currency_cheats.h"
#include "support/developer/debug_buttons.h"
#include "support/developer/debug_counters.h"
#include "support/developer/debug_switches.h"
#include "support/developer/developer_panel_toggle.h"
#include "support/email/support_email_button.h"
#include "support/logs/debug_log_handler.h"
#include "support/logs/dev_debug_log_handler.h"
#include "support/version/app_version_text.h"
#include "support/version/audit_client_version_service.h"
#include "support/version/project_config.h"
#include "support/version/update_client_version_popup.h"

namespace Vexmoor::Support {

void RegisterSupportTypes(engine::TypeRegistry& types) {
    // These work together at start-up: the audit reads the version marks from ProjectConfig and
    // shows the popup, and the button opens the store page with the app id from the same service.
    types.Register<ProjectConfig>();
    types.Register<AuditClientVersionService>();
    types.Register<UpdateClientVersionPopup>();
    types.Register<UpdateVersionButton>();
    types.Register<AppVersionText>();
    // Two separate log keepers: this one holds recent lines in memory for the support e-mail, the
    // next writes a file that LastLogShareButton shares.
    types.Register<Debuging::DebugLogHandler>();
    types.Register<DevDebugLogHandler>();
    types.Register<LastLogShareButton>();
    types.Register<SupportEmailButton>();
    types.Register<Debuging::ActiveOnlyInEditor>();
    types.Register<Debuging::ActiveOnlyInEditorList>();
    types.Register<Debuging::EnableInDebugBuild>();
    types.Register<Debuging::ButtonAddCurrencyCheat>();
    types.Register<Debuging::ButtonApplovinDebugger>();
    types.Register<Debuging::ButtonClearCache>();
    types.Register<Debuging::ButtonClearPreferences>();
    types.Register<Debuging::ButtonDeleteSave>();
    types.Register<Debuging::ButtonShowDebugConsole>();
    types.Register<Debuging::ClearAllLocalCache>();
    types.Register<Debuging::DebugMemoryCounter>();
    types.Register<Debuging::DebugFPSCounter>();
    types.Register<Debuging::ConsoleCurrencyAddCheats>();
    types.Register<Debuging::DeveloperPanelToggle>();
    types.Register<Development::AxisDrawer>();
}

}  // namespace Vexmoor::Support
