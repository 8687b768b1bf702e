#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/selectable.h"
#include "ui/popups/popup.h"
#include "ui/widgets/universal_text.h"

namespace Vexmoor::UI {

/// A popup with a title, a description and an accept button.
class MessagePopup : public Popup {
public:
    /// Title and description are localisation keys (an empty one keeps the template's text), the
    /// values go into the description's {0}, {1} …; the callback runs when the player accepts.
    void Init(const std::string& title, const std::string& description, std::function<void()> acceptCallback,
              const std::vector<std::string>& descriptionValues = {});
    /// Data of two texts are the title and description keys, for a popup opened with no init callback.
    void Show(const PopupParams& data) override;
    /// Runs the callback, then closes the popup in front.
    void AcceptClicked();

    static void Describe(engine::TypeBuilder<MessagePopup>& b);

private:
    engine::Ref<UniversalText> TitleText;
    engine::Ref<UniversalText> DescriptionText;
    engine::Ref<engine::Button> acceptButton;
    std::function<void()> acceptCallback;
    bool listening = false;
};

}  // namespace Vexmoor::UI
