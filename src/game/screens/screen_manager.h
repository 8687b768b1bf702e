#pragma once

#include <string>
#include <vector>

#include "base/event.h"
#include "engine/core/ref.h"
#include "framework/constants/constants.h"
#include "game/kit/singleton.h"
#include "game/screens/screen.h"

namespace Vexmoor::Words {

/// Shows the word game's full-screen views one at a time by text id, keeps a back stack of the
/// screens left going forwards, plays their transitions, answers the back key, and announces every
/// switch.
class ScreenManager : public SingletonComponent<ScreenManager> {
public:
    std::string homeScreenId = "main";
    std::vector<engine::Ref<Screen>> screens;  // search order

    /// (id of the screen left, id of the screen shown); not raised by the first show.
    static base::Event<std::string, std::string>& OnSwitchingScreens();
    /// (id of the screen shown).
    static base::Event<std::string>& OnShowingScreen();
    /// (taken) Raised when the back key would leave the current screen. A mode of the screen that
    /// the key ends first (as it closes a popup first) sets `taken`, and the screen stays.
    static base::Event<bool&>& OnBackKeyPressed();

    const std::string& HomeScreenId() const { return homeScreenId; }
    std::string CurrentScreenId() const;
    /// Whether the current screen is the one named after the member.
    bool IsCurrent(SCREEN screenId) const { return CurrentScreenId() == engine::EnumName(screenId); }
    const std::vector<std::string>& BackStack() const { return backStack; }

    /// Shows the screen named after the member, unless it is current already.
    void Show(SCREEN screenId);
    void Show(const std::string& screenId, bool back, bool immediate);
    void Back();
    void BackTo(const std::string& screenId);
    void Home();
    void ClearBackStack() { backStack.clear(); }
    Screen* GetScreenById(const std::string& screenId) const;

    void OnFirstFrame() override;
    void OnFrame() override;
    static void Describe(engine::TypeBuilder<ScreenManager>& b);

private:
    void OnBackKey();

    std::vector<std::string> backStack;  // oldest first
    engine::Ref<Screen> currentScreen;
};

}  // namespace Vexmoor::Words
