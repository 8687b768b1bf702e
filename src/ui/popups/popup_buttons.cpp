/*
 * Turns button clicks into calls on the popup service. The base class looks the service up at the
 * first frame, and each click handler checks that reference again, so a click without a service
 * does nothing.
 */
#include "ui/popups/popup_buttons.h"

#include "framework/services/service_locator.h"
#include "ui/popups/message_popup.h"

namespace Vexmoor::UI {

void PopupButton::OnFirstFrame() {
    _popupManager = ServiceLocator::Get<IPopupsManager>();
    ButtonClickListener::OnFirstFrame();
}

void ButtonCloseCurrent::OnButtonClick() {
    if (IPopupsManager* popups = _popupManager.Get()) popups->CloseCurrentPopup();
}

void ButtonOpenPopup::Describe(engine::TypeBuilder<ButtonOpenPopup>& b) {
    b.Base<PopupButton>();
    b.Field("PopupUniqueID", &ButtonOpenPopup::PopupUniqueID);
    b.Field("PopupShowType", &ButtonOpenPopup::PopupShowType);
}

void ButtonOpenPopup::OnButtonClick() {
    if (IPopupsManager* popups = _popupManager.Get()) popups->ShowPopupAsync(PopupUniqueID, PopupShowType);
}

void ButtonOpenPopupMessage::Describe(engine::TypeBuilder<ButtonOpenPopupMessage>& b) {
    b.Base<PopupButton>();
    b.Field("title", &ButtonOpenPopupMessage::title);
    b.Field("description", &ButtonOpenPopupMessage::description);
    b.Field("PopupShowType", &ButtonOpenPopupMessage::PopupShowType);
}

void ButtonOpenPopupMessage::OnButtonClick() {
    IPopupsManager* popups = _popupManager.Get();
    if (popups == nullptr) return;
    // The keys are copied into the callback because loading may outlast this button. The empty
    // callback given to Init means that accepting just closes the popup.
    popups->ShowPopupAsync<MessagePopup>(POPUP::Message, PopupShowType,
                                         [title = title, description = description](MessagePopup& popup) {
                                             popup.Init(title, description, {});
                                         });
}

}  // namespace Vexmoor::UI
