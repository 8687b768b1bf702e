#pragma once

#include "framework/constants/constants.h"
#include "ui/widgets/button_click_listener.h"

namespace Vexmoor::Popups {

/// A button that opens one of the word game's screens.
class ButtonOpenScreen : public UI::ButtonClickListener {
public:
    SCREEN ScreenUniqueID = SCREEN::main;

    void OnButtonClick() override;
    static void Describe(engine::TypeBuilder<ButtonOpenScreen>& b);
};

}  // namespace Vexmoor::Popups
