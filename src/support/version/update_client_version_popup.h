#pragma once

#include <functional>

#include "engine/ui/selectable.h"
#include "support/version/project_config.h"
#include "ui/popups/popup.h"
#include "ui/widgets/button_click_listener.h"

namespace Vexmoor::Support {

/// Asks the player to update. A hard update offers no way out: it stays until the application
/// ends. A soft update's buttons both end the question; the update button also leads to the store.
class UpdateClientVersionPopup : public UI::Popup {
public:
    /// The callback is the version audit's completion; it runs at most once.
    void Init(bool isHardUpdate, std::function<void()> callbackAction);
    bool IsHardUpdate() const { return hardUpdate; }

    static void Describe(engine::TypeBuilder<UpdateClientVersionPopup>& b);

private:
    void Complete();

    engine::Ref<engine::Button> _btnClose;
    engine::Ref<engine::Button> _btnUpdate;
    std::function<void()> callback;
    bool hardUpdate = false;
};

/// Opens the running store's page of the application.
class UpdateVersionButton : public UI::ButtonClickListener {
public:
    void OnFirstFrame() override;
    void OnButtonClick() override;
    static void Describe(engine::TypeBuilder<UpdateVersionButton>& b);

private:
    engine::Ref<ProjectConfig> _projectConfig;
};

}  // namespace Vexmoor::Support
