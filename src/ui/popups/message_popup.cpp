#include "ui/popups/message_popup.h"

#include "framework/localisation/localisation_manager.h"
#include "framework/services/service_locator.h"
#include "ui/popups/popups_manager.h"

namespace Vexmoor::UI {

void MessagePopup::Describe(engine::TypeBuilder<MessagePopup>& b) {
    b.Base<Popup>();
    b.Field("TitleText", &MessagePopup::TitleText);
    b.Field("DescriptionText", &MessagePopup::DescriptionText);
    b.Field("acceptButton", &MessagePopup::acceptButton);
}

void MessagePopup::Init(const std::string& title, const std::string& description, std::function<void()> callback) {
    // An empty key keeps the template's own text.
    if (auto* localisation = ServiceLocator::Get<ILocalisationManager>(true)) {
        UniversalText* titleText = TitleText.Get();
        if (titleText != nullptr && !title.empty()) titleText->SetText(localisation->GetTranslation(title));
        UniversalText* descriptionText = DescriptionText.Get();
        if (descriptionText != nullptr && !description.empty()) {
            descriptionText->SetText(localisation->GetTranslation(description));
        }
    }
    engine::Button* button = acceptButton.Get();
    if (button == nullptr) return;
    acceptCallback = std::move(callback);
    button->AddListener(GetLifetime(), [this] { AcceptClicked(); });
}

void MessagePopup::AcceptClicked() {
    if (acceptCallback) acceptCallback();
    if (auto* popups = ServiceLocator::Get<IPopupsManager>()) popups->CloseCurrentPopup();
}

}  // namespace Vexmoor::UI
