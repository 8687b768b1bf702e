#include "ui/widgets/button_click_listener.h"

namespace Vexmoor::UI {

void ButtonClickListener::Describe(engine::TypeBuilder<ButtonClickListener>& b) {
    b.Field("AutoButtonClick", &ButtonClickListener::AutoButtonClick);
}

void ButtonClickListener::OnFirstFrame() {
    button = GetComponent<engine::Button>();
    if (!button || !AutoButtonClick) return;
    button->AddListener(GetLifetime(), [this] { OnButtonClick(); });
}

}  // namespace Vexmoor::UI
