#pragma once

#include <string>

#include "framework/constants/constants.h"
#include "ui/popups/popups_manager.h"
#include "ui/widgets/button_click_listener.h"

namespace Vexmoor::UI {

/// Base of the buttons that drive the popup service; finds it at the first frame.
class PopupButton : public ButtonClickListener {
public:
    void OnFirstFrame() override;
    static void Describe(engine::TypeBuilder<PopupButton>& b) { b.Base<ButtonClickListener>(); }

protected:
    engine::Ref<IPopupsManager> _popupManager;
};

/// Closes the popup in front.
class ButtonCloseCurrent : public PopupButton {
public:
    void OnButtonClick() override;
    static void Describe(engine::TypeBuilder<ButtonCloseCurrent>& b) { b.Base<PopupButton>(); }
};

/// Opens a popup by id, with no data.
class ButtonOpenPopup : public PopupButton {
public:
    POPUP PopupUniqueID = POPUP::PurchaseSuccess;
    PopupShow PopupShowType = PopupShow::DONT_SHOW_IF_OTHERS_SHOWING;

    void OnButtonClick() override;
    static void Describe(engine::TypeBuilder<ButtonOpenPopup>& b);
};

/// Opens the message popup with a title and a description given as localisation keys.
class ButtonOpenPopupMessage : public PopupButton {
public:
    std::string title;
    std::string description;
    PopupShow PopupShowType = PopupShow::DONT_SHOW_IF_OTHERS_SHOWING;

    void OnButtonClick() override;
    static void Describe(engine::TypeBuilder<ButtonOpenPopupMessage>& b);
};

}  // namespace Vexmoor::UI
