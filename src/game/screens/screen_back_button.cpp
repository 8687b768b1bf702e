/*
 * Sends clicks to the screen manager's Back and fades the button according to the screen switches
 * the manager announces. The button starts transparent, which suits the home screen shown first,
 * since that first show announces no switch.
 */
#include "game/screens/screen_back_button.h"

#include "game/kit/ui_animation.h"
#include "game/screens/screen_manager.h"

namespace Vexmoor::Words {

void ScreenBackButton::Describe(engine::TypeBuilder<ScreenBackButton>& b) {
    b.Field("fadeDuration", &ScreenBackButton::fadeDuration);
}

void ScreenBackButton::OnFirstFrame() {
    if (engine::Button* button = Button()) {
        button->AddListener(GetLifetime(), [] {
            if (ScreenManager* manager = ScreenManager::Instance()) manager->Back();
        });
    }
    if (engine::CanvasGroup* group = CanvasGroup()) group->SetAlpha(0);
    ScreenManager::OnSwitchingScreens().Subscribe(
        GetLifetime(), [this](const std::string& from, const std::string& to) { OnSwitching(from, to); });
}

void ScreenBackButton::OnSwitching(const std::string& from, const std::string& to) {
    const ScreenManager* manager = ScreenManager::Instance();
    if (manager == nullptr) return;
    // Fades happen at the edges of the home screen; a switch between two other screens matches
    // neither test and leaves the button as it is.
    if (to == manager->HomeScreenId()) {
        Fade(1, 0);
    } else if (from == manager->HomeScreenId()) {
        Fade(0, 1);
    }
}

void ScreenBackButton::Fade(float from, float to) {
    UIAnimation* fade = UIAnimation::Alpha(GetObject(), from, to, fadeDuration);
    fade->style = UIAnimation::Style::EaseOut;
    fade->startOnFirstFrame = true;
    fade->Play();
}

}  // namespace Vexmoor::Words
