/*
 * Asks for the player's agreement and hands a single acceptance to the callback given to Init,
 * which must be called once the popup is shown, as the accept button does nothing before it.
 */
#include "analytics/consent/gdpr_popup.h"

#include "framework/services/service_locator.h"

namespace Vexmoor::GDPR {

void GDPRPopup::Describe(engine::TypeBuilder<GDPRPopup>& b) {
    b.Base<UI::Popup>();
    b.Field("_acceptButon", &GDPRPopup::_acceptButon);
    b.Field("_eigteenToggle", &GDPRPopup::_eigteenToggle);
}

void GDPRPopup::Init(std::function<void()> callback, std::int32_t eighteenToggleActive,
                     std::int32_t eighteenToggleChecked) {
    if (engine::Toggle* toggle = _eigteenToggle.Get()) {
        // Only 1 means yes for either setting; 0, 2 or a negative number hides the toggle or
        // leaves it off.
        toggle->GetObject().SetActive(eighteenToggleActive == 1);
        toggle->SetIsOn(eighteenToggleChecked == 1, false);
    }
    _analyticsManager = ServiceLocator::Get<Analytics::IAnalyticsManager>(true);
    if (auto* analytics = _analyticsManager.Get()) analytics->CustomEvent("vx_gdpr_show", 0);
    acceptCallback = std::move(callback);
    if (engine::Button* button = _acceptButon.Get()) button->AddListener(GetLifetime(), [this] { AcceptClicked(); });
}

void GDPRPopup::AcceptClicked() {
    // A second tap while the popup fades out accepts nothing more.
    if (accepted) return;
    accepted = true;
    if (auto* analytics = _analyticsManager.Get()) analytics->CustomEvent("vx_gdpr_accept", 0);
    // Runs before Close, so the consent is already stored when the popup starts to go.
    if (acceptCallback) acceptCallback();
    Close();
}

}  // namespace Vexmoor::GDPR
