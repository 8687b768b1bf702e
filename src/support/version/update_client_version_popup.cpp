#include "support/version/update_client_version_popup.h"

#include "base/log.h"
#include "framework/constants/constants.h"
#include "framework/services/service_locator.h"
#include "framework/utils/hash_string.h"
#include "ui/popups/popups_manager.h"

namespace Vexmoor::Support {

void UpdateClientVersionPopup::Describe(engine::TypeBuilder<UpdateClientVersionPopup>& b) {
    b.Base<UI::Popup>();
    b.Field("_btnClose", &UpdateClientVersionPopup::_btnClose);
    b.Field("_btnUpdate", &UpdateClientVersionPopup::_btnUpdate);
}

void UpdateClientVersionPopup::Init(bool isHardUpdate, std::function<void()> callbackAction) {
    hardUpdate = isHardUpdate;
    if (isHardUpdate) {
        // Nothing may close it: not the close button, the back key or a tap beside it.
        if (engine::Button* close = _btnClose.Get()) close->GetObject().SetActive(false);
        CloseByBackButton = false;
        CloseByBackgroundClick = false;
        return;
    }
    callback = std::move(callbackAction);
    // On a soft update the back key means "not now", as it does on any other question.
    CloseByBackButton = true;
    if (engine::Button* update = _btnUpdate.Get()) {
        update->AddListener(GetLifetime(), [this] {
            Complete();
            if (auto* popups = ServiceLocator::Get<UI::IPopupsManager>()) popups->CloseCurrentPopup();
        });
    }
    if (engine::Button* close = _btnClose.Get()) close->AddListener(GetLifetime(), [this] { Complete(); });
    // The back key and a tap beside the popup are a "not now" too; start-up must not wait for an
    // answer that can no longer come.
    PopupClosedEvent.Subscribe(this, [this](UI::Popup*) { Complete(); });
}

void UpdateClientVersionPopup::Complete() {
    auto once = std::move(callback);
    callback = nullptr;
    if (once) once();
}

void UpdateVersionButton::Describe(engine::TypeBuilder<UpdateVersionButton>& b) {
    b.Base<UI::ButtonClickListener>();
}

void UpdateVersionButton::OnFirstFrame() {
    UI::ButtonClickListener::OnFirstFrame();
    _projectConfig = ServiceLocator::Get<ProjectConfig>();
}

void UpdateVersionButton::OnButtonClick() {
    const ProjectConfig* config = _projectConfig.Get();
    if (config == nullptr) {
        base::Log::Warning("UpdateVersionButton: no project configuration, no store page to open");
        return;
    }
    Utils::UrlUtils::OpenURL(StoreConstants::GetCurrentStoreAppLink(config->AppID()), "_blank");
}

}  // namespace Vexmoor::Support
