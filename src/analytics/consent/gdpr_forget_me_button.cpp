/*
 * Puts a confirmation popup between the settings button and the forget-me, which
 * GDPRService::ForgetMe carries out.
 */
#include "analytics/consent/gdpr_forget_me_button.h"

#include "analytics/consent/gdpr_service.h"
#include "framework/contracts/analytics_manager.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popups_manager.h"

namespace Vexmoor::GDPR {

void GDPRForgetMeButton::Describe(engine::TypeBuilder<GDPRForgetMeButton>& b) { b.Base<UI::ButtonClickListener>(); }

void GDPRForgetMeButton::OnButtonClick() {
    UI::ButtonClickListener::OnButtonClick();
    // Counts the taps on the button, not the erasures: a player who then backs out is counted too,
    // while ForgetMe sends its own event.
    if (auto* analytics = ServiceLocator::Get<Analytics::IAnalyticsManager>(true)) {
        analytics->CustomEvent("vx_gdpr_forget_click", 0);
    }
    auto* popups = ServiceLocator::Get<UI::IPopupsManager>();
    if (popups == nullptr) return;
    // The popup can outlive the button. The handler therefore looks the button up again on accept
    // and, if it is gone, goes straight to the service, so the player's answer counts either way.
    const engine::Ref<GDPRForgetMeButton> self(this);
    // The confirmation's texts are its template's own.
    popups->ShowPopupAsync<UI::MessagePopup>(POPUP::GDPRForget, UI::PopupShow::STACK,
                                             std::function<void(UI::MessagePopup&)>([self](UI::MessagePopup& popup) {
                                                 popup.Init("", "", [self] {
                                                     if (GDPRForgetMeButton* button = self.Get()) {
                                                         button->AcceptClicked();
                                                     } else {
                                                         GDPRService::ForgetMe();
                                                     }
                                                 });
                                             }));
}

// An override runs only while the button still exists; the popup's fallback does not pass through
// here.
void GDPRForgetMeButton::AcceptClicked() { GDPRService::ForgetMe(); }

}  // namespace Vexmoor::GDPR
