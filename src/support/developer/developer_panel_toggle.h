#pragma once

#include "ui/widgets/button_click_listener.h"

namespace Vexmoor::Debuging {

/// Shows and hides the developer panel. It sits inside the developer tools, which exist for the
/// player only in a developer build.
class DeveloperPanelToggle : public UI::ButtonClickListener {
public:
    engine::Ref<engine::Object> panel;

    void OnButtonClick() override;
    static void Describe(engine::TypeBuilder<DeveloperPanelToggle>& b);
};

}  // namespace Vexmoor::Debuging
