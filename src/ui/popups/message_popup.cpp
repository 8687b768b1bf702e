/*
 * Fills a popup's two texts from localisation keys and wires up its accept button. Init is called
 * by whoever opens the popup, or by Show when its data holds exactly two strings. Accepting runs
 * the stored callback first and then asks the popup service to close the popup in front.
 */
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

void MessagePopup::Init(const std::string& title, const std::string& description, std::function<void()> callback,
                        const std::vector<std::string>& descriptionValues) {
    // An empty key keeps the template's own text.
    if (auto* localisation = ServiceLocator::Get<ILocalisationManager>(true)) {
        UniversalText* titleText = TitleText.Get();
        if (titleText != nullptr && !title.empty()) titleText->SetText(localisation->GetTranslation(title));
        UniversalText* descriptionText = DescriptionText.Get();
        if (descriptionText != nullptr && !description.empty()) {
            descriptionText->SetText(localisation->GetTranslation(description, descriptionValues));
        }
    }
    acceptCallback = std::move(callback);
    engine::Button* button = acceptButton.Get();
    // The button gets one listener however often Init runs. A later Init only swaps the callback
    // that AcceptClicked reads, so one tap does not run it twice.
    if (button == nullptr || listening) return;
    listening = true;
    button->AddListener(GetLifetime(), [this] { AcceptClicked(); });
}

void MessagePopup::Show(const PopupParams& data) {
    // The pointer form of any_cast gives null on another type instead of throwing. Data of any
    // other shape leaves the texts and callback of an earlier Init alone.
    const auto* title = data.size() == 2 ? std::any_cast<std::string>(&data[0]) : nullptr;
    const auto* description = data.size() == 2 ? std::any_cast<std::string>(&data[1]) : nullptr;
    if (title != nullptr && description != nullptr) Init(*title, *description, nullptr);
    Popup::Show(data);
}

void MessagePopup::AcceptClicked() {
    if (acceptCallback) acceptCallback();
    if (auto* popups = ServiceLocator::Get<IPopupsManager>()) popups->CloseCurrentPopup();
}

}  // namespace Vexmoor::UI
