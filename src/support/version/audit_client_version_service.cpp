/*
 * Holds or releases this service's start-up step by comparing the device's version with the two
 * marks from ProjectConfig. Load picks the case, and ShowUpdatePopup passes the popup a completion
 * that reports the service loaded; the popup's Init drops that completion on a hard update.
 * ProjectConfig has to be loaded first, or the audit is skipped with an error and start-up goes
 * on.
 */
#include "support/version/audit_client_version_service.h"

#include "base/log.h"
#include "engine/core/application.h"
#include "support/version/client_version.h"
#include "support/version/project_config.h"
#include "support/version/update_client_version_popup.h"
#include "ui/popups/popups_manager.h"

namespace Vexmoor::Support {
namespace {

/// True only when both marks are versions and the first is the older.
bool IsOlder(const std::string& running, const std::string& mark, const char* markName) {
    const auto runningVersion = ClientVersion::Parse(running);
    const auto markVersion = ClientVersion::Parse(mark);
    // Parts compare as numbers: running 1.4.0 is older than 1.10.0, since 4 < 10. Text that is no
    // version, such as the empty one used without a device, counts as not older.
    if (!runningVersion || !markVersion) {
        base::Log::Warning("AuditClientVersionService: cannot compare the version \"{}\" with the {} \"{}\"", running,
                           markName, mark);
        return false;
    }
    return *runningVersion < *markVersion;
}

}  // namespace

void AuditClientVersionService::Describe(engine::TypeBuilder<AuditClientVersionService>& b) {
    b.Base<Service>();
}

void AuditClientVersionService::Load() {
    base::Log::Info("AuditClientVersionService Load");
    auto* config = ServiceLocator::Get<ProjectConfig>();
    if (config == nullptr || !config->IsLoaded()) {
        base::Log::Error("AuditClientVersionService: the project configuration is not loaded; no audit");
        ServiceLoadingComplete();
        return;
    }
    platform::IDevice* device = engine::Application::Current().Platform().device;
    const std::string running = device ? device->ApplicationVersion() : "";
    // The minimum goes first, as a version below it may also be below the released one. With
    // minimum 1.3.0 and released 1.5.0, 1.2.0 gets a hard update, 1.4.0 a soft one and 1.5.0 none.
    if (IsOlder(running, config->VersionMinimum(), "minimum")) {
        ShowUpdatePopup(true);
        return;
    }
    if (IsOlder(running, config->VersionReleased(), "released version")) {
        ShowUpdatePopup(false);
        return;
    }
    ServiceLoadingComplete();
}

void AuditClientVersionService::ShowUpdatePopup(bool isHardUpdate) {
    auto* popups = ServiceLocator::Get<UI::IPopupsManager>();
    if (popups == nullptr) {
        // Nobody can answer a soft update without the popup; a hard one holds start-up all the same.
        if (!isHardUpdate) ServiceLoadingComplete();
        return;
    }
    // The popup may outlive this service, so the completion goes through a reference and does
    // nothing once the service is gone.
    const engine::Ref<AuditClientVersionService> self(this);
    std::function<void()> completion = [self] {
        if (AuditClientVersionService* audit = self.Get()) audit->ServiceLoadingComplete();
    };
    popups->ShowPopupAsync<UpdateClientVersionPopup>(
        POPUP::Update, UI::PopupShow::STACK,
        [isHardUpdate, completion](UpdateClientVersionPopup& popup) { popup.Init(isHardUpdate, completion); });
}

}  // namespace Vexmoor::Support
