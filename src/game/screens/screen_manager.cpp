/*
 * Drives which screen is visible and how the player gets back. The first frame hides all listed
 * screens at once and shows the home screen; from then on each change goes through the
 * three-argument Show, which hides the old screen, records it when going forwards, and raises the
 * events. Back, BackTo and Home work on the stack of ids and call Show with back set, so that a
 * return is not itself recorded.
 */
#include "game/screens/screen_manager.h"

#include "base/log.h"
#include "engine/core/application.h"
#include "framework/services/service_locator.h"
#include "ui/popups/popup.h"
#include "ui/popups/popups_manager.h"

namespace Vexmoor::Words {

namespace {
struct ScreenEvents {
    base::Event<std::string, std::string> switching;
    base::Event<std::string> showing;
    base::Event<bool&> backKey;
};
// The events live in the application's state and not in the manager, so listeners can subscribe
// before a manager instance exists.
ScreenEvents& Events() { return engine::Application::Current().State<ScreenEvents>(); }
}  // namespace

base::Event<std::string, std::string>& ScreenManager::OnSwitchingScreens() { return Events().switching; }
base::Event<std::string>& ScreenManager::OnShowingScreen() { return Events().showing; }
base::Event<bool&>& ScreenManager::OnBackKeyPressed() { return Events().backKey; }

void ScreenManager::Describe(engine::TypeBuilder<ScreenManager>& b) {
    b.Field("homeScreenId", &ScreenManager::homeScreenId).Field("screens", &ScreenManager::screens);
}

std::string ScreenManager::CurrentScreenId() const {
    const Screen* current = currentScreen.Get();
    return current == nullptr ? std::string() : current->Id();
}

void ScreenManager::OnFirstFrame() {
    backStack.clear();
    for (const auto& entry : screens) {
        Screen* screen = entry.Get();
        if (screen == nullptr) continue;
        screen->CG();
        screen->Initialize();
        screen->GetObject().SetActive(true);
        // Immediate, so that no exit animation is seen before the home screen appears.
        screen->Hide(false, true);
    }
    Show(homeScreenId, false, true);
}

void ScreenManager::Show(SCREEN screenId) {
    if (IsCurrent(screenId)) return;
    Show(engine::EnumName(screenId), false, false);
}

void ScreenManager::Show(const std::string& screenId, bool back, bool immediate) {
    base::Log::Info("[ScreenController] Showing screen {}", screenId);
    // Looked up before anything is hidden: an unknown id leaves the current screen and the back
    // stack untouched.
    Screen* next = GetScreenById(screenId);
    if (next == nullptr) {
        base::Log::Error("[ScreenController] Could not find screen with the given screenId: {}", screenId);
        return;
    }
    if (Screen* current = currentScreen.Get()) {
        current->Hide(back, immediate);
        if (!back) backStack.push_back(current->Id());
        // Raised before currentScreen changes, so a listener that asks for the current id here
        // still gets the screen being left. The showing event below comes after the change.
        if (OnSwitchingScreens().HasListeners()) OnSwitchingScreens().Raise(current->Id(), screenId);
    }
    next->Show(back, immediate);
    currentScreen = next;
    if (OnShowingScreen().HasListeners()) OnShowingScreen().Raise(screenId);
}

void ScreenManager::Back() {
    if (backStack.empty()) {
        base::Log::Warning("[ScreenController] There is no screen on the back stack to go back to.");
        return;
    }
    const std::string previous = std::move(backStack.back());
    backStack.pop_back();
    Show(previous, true, false);
}

// Drops entries from the newest until the wanted id is on top, then lets Back pop and show it.
// With main, a, b on the stack, BackTo main discards b and a and shows main. An id that is not
// there empties the stack and leads home.
void ScreenManager::BackTo(const std::string& screenId) {
    while (!backStack.empty()) {
        if (backStack.back() == screenId) {
            Back();
            return;
        }
        backStack.pop_back();
    }
    Home();
}

void ScreenManager::Home() {
    if (CurrentScreenId() == homeScreenId) return;
    Show(homeScreenId, true, false);
    backStack.clear();
}

Screen* ScreenManager::GetScreenById(const std::string& screenId) const {
    for (const auto& entry : screens) {
        if (Screen* screen = entry.Get(); screen != nullptr && screen->Id() == screenId) return screen;
    }
    base::Log::Error("[ScreenTransitionController] No Screen exists with the id {}", screenId);
    return nullptr;
}

void ScreenManager::OnFrame() {
    if (engine::Application::Current().Input().backPressed) OnBackKey();
}

// The key goes to the first taker in this order: a popup, a listener that sets taken, the home
// screen, which quits the application, and last the back stack.
void ScreenManager::OnBackKey() {
    // A press that closed the last popup in this frame belongs to that popup, whichever ran first.
    if (UI::Popup::BackPressConsumedThisFrame()) return;
    if (auto* popups = ServiceLocator::Get<UI::IPopupsManager>(); popups != nullptr && popups->IsPopupShowing()) return;
    bool taken = false;
    OnBackKeyPressed().Raise(taken);
    if (taken) return;
    if (CurrentScreenId() == homeScreenId) {
        engine::Application::Current().RequestQuit();
        return;
    }
    Back();
}

}  // namespace Vexmoor::Words
