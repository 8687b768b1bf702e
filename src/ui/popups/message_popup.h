#pragma once

#include <functional>
#include <string>

#include "engine/ui/selectable.h"
#include "ui/popups/popup.h"
#include "ui/widgets/universal_text.h"

namespace Vexmoor::UI {

/// A popup with a title, a description and an accept button.
class MessagePopup : public Popup {
public:
    /// Title and description are localisation keys (an empty one keeps the template's text); the
    /// callback runs when the player accepts.
    void Init(const std::string& title, const std::string& description, std::function<void()> acceptCallback);
    /// Runs the callback, then closes the popup in front.
    void AcceptClicked();

    static void Describe(engine::TypeBuilder<MessagePopup>& b);

private:
    engine::Ref<UniversalText> TitleText;
    engine::Ref<UniversalText> DescriptionText;
    engine::Ref<engine::Button> acceptButton;
    std::function<void()> acceptCallback;
};

}  // namespace Vexmoor::UI
