/*
 * Turns a click into a request for the configured screen, which the screen manager ignores when
 * that screen is already current.
 */
#include "game/screens/button_open_screen.h"

#include "game/screens/screen_manager.h"

namespace Vexmoor::Popups {

void ButtonOpenScreen::Describe(engine::TypeBuilder<ButtonOpenScreen>& b) {
    b.Base<UI::ButtonClickListener>();
    b.Field("ScreenUniqueID", &ButtonOpenScreen::ScreenUniqueID);
}

void ButtonOpenScreen::OnButtonClick() {
    if (Words::ScreenManager* manager = Words::ScreenManager::Instance()) manager->Show(ScreenUniqueID);
}

}  // namespace Vexmoor::Popups
