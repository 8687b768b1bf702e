/*
 * Flips the panel's own active flag on each click; with no panel set, a click does nothing.
 */
#include "support/developer/developer_panel_toggle.h"

namespace Vexmoor::Debuging {

void DeveloperPanelToggle::Describe(engine::TypeBuilder<DeveloperPanelToggle>& b) {
    b.Base<UI::ButtonClickListener>();
    b.Field("panel", &DeveloperPanelToggle::panel);
}

void DeveloperPanelToggle::OnButtonClick() {
    if (engine::Object* target = panel.Get()) target->SetActive(!target->ActiveSelf());
}

}  // namespace Vexmoor::Debuging
