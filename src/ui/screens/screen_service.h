#pragma once

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "framework/constants/constants.h"
#include "framework/services/service.h"
#include "ui/widgets/button_click_listener.h"
#include "ui/widgets/content.h"

namespace Vexmoor::UI {

/// A full-screen view shown by the screen service; its object's name is its screen id. Its
/// animation controller plays "Show", "Hide" and "Idle", and the show and hide clips end in the
/// events AnimationOpenedEnd and AnimationClosedEnd.
class Screen : public engine::Component {
public:
    static constexpr const char* ANIM_STATE_SHOW = "Show";
    static constexpr const char* ANIM_STATE_HIDE = "Hide";
    static constexpr const char* ANIM_STATE_IDLE = "Idle";

    base::Event<Screen&> ScreenOpenedEvent;
    base::Event<Screen&> ScreenClosedEvent;
    bool IsShowing = false;

    bool AlwaysStayOnScene() const { return _alwaysStayOnScene; }
    /// The id that the object's name reads as; none, with the converter's warning, for another name.
    std::optional<SCREEN> GetScreenUniqueID() const;

    void OnCreated() override;
    void OnFirstFrame() override;
    /// `returnedShow`: the screen comes back through the back key and skips its show animation.
    virtual void Show(const std::any& data, bool returnedShow);
    virtual void Close();
    void AnimationOpenedEnd();
    void AnimationClosedEnd();
    void DestroyScreen();
    void Hide();
    void UnHide();

    static void Describe(engine::TypeBuilder<Screen>& b);

private:
    void BindCanvasToCamera();
    std::string IdName() const;

    engine::Ref<Content> _content;
    bool _alwaysStayOnScene = false;
    engine::Ref<engine::Animator> _anim;
};

/// One entry of the screen history: which screen was shown, and with what.
struct ScreenShowCall {
    std::optional<SCREEN> screenType;
    std::any data;
    std::optional<SCREEN> ScreenType() const { return screenType; }
    const std::any& Data() const { return data; }
};

/// Shows the framework's full-screen views one at a time by id, keeping a history for the back key.
class IScreenService : public virtual IService {
public:
    using Listener = std::function<void(std::optional<SCREEN>)>;

    virtual void AddScreenShowListener(const base::Lifetime& owner, Listener listener) = 0;
    virtual void RemoveScreenShowListener(const base::Lifetime& owner) = 0;
    virtual void AddScreenShowedListener(const base::Lifetime& owner, Listener listener) = 0;
    virtual void RemoveScreenShowedListener(const base::Lifetime& owner) = 0;
    /// Returns at once; the screen shows once its template has been made.
    virtual void ShowScreenAsync(std::optional<SCREEN> type, std::any data = {}, bool returnedShow = false) = 0;
    /// Goes back to the previous screen in the history.
    virtual void CloseCurrentScreen() = 0;
};

/// The screen service. Screens are made from "Screens/" and the id's name as children of its
/// object; the incoming one is drawn over the outgoing one while their animations play. The word
/// game's own screens do not go through it.
class ScreenService : public Service, public IScreenService {
public:
    /// Raised when a screen starts to show.
    base::Event<std::optional<SCREEN>> ScreenShowEvent;
    /// Raised when a screen's opening has completed.
    base::Event<std::optional<SCREEN>> ScreenShowedEvent;

    bool IsLoaded() const override { return Service::IsLoaded(); }
    void Load() override { Service::Load(); }

    void AddScreenShowListener(const base::Lifetime& owner, Listener listener) override;
    void RemoveScreenShowListener(const base::Lifetime& owner) override;
    void AddScreenShowedListener(const base::Lifetime& owner, Listener listener) override;
    void RemoveScreenShowedListener(const base::Lifetime& owner) override;
    void ShowScreenAsync(std::optional<SCREEN> type, std::any data = {}, bool returnedShow = false) override;
    void CloseCurrentScreen() override;

    Screen* Current() const { return _current.Get(); }
    const std::vector<ScreenShowCall>& History() const { return _screensStack; }
    Screen* LoadedScreen(std::optional<SCREEN> type) const;

    void OnFrame() override;
    static void Describe(engine::TypeBuilder<ScreenService>& b);

private:
    engine::Routine LoadScreen(std::optional<SCREEN> type, std::any data, bool returnedShow);
    void ShowScreen(Screen* screen, const std::any& data, bool returnedShow);
    void OnScreenOpenCompleted(Screen& screen);
    void OnScreenClosedCompleted(Screen& screen);
    static int Key(std::optional<SCREEN> type) { return type ? static_cast<int>(*type) : -1; }

    engine::Ref<Screen> _current;
    engine::Ref<Screen> _previous;
    std::vector<ScreenShowCall> _screensStack;
    std::map<int, engine::Ref<Screen>> _loadedScreens;  // by id; -1 for none
};

/// Shows a screen when the scene starts.
class ShowScreenOnStart : public engine::Component {
public:
    void OnFirstFrame() override;
    static void Describe(engine::TypeBuilder<ShowScreenOnStart>& b);

private:
    SCREEN _startScreen = SCREEN::main;
};

/// Shows a screen when clicked.
class ButtonShowScreen : public ButtonClickListener {
public:
    void OnFirstFrame() override;
    void OnButtonClick() override;
    static void Describe(engine::TypeBuilder<ButtonShowScreen>& b);

private:
    SCREEN _screen = SCREEN::main;
    engine::Ref<IScreenService> _screenService;
};

/// Goes back to the previous screen when clicked.
class ButtonCloseCurrentScreen : public ButtonClickListener {
public:
    void OnFirstFrame() override;
    void OnButtonClick() override;
    static void Describe(engine::TypeBuilder<ButtonCloseCurrentScreen>& b);

private:
    engine::Ref<IScreenService> _screenService;
};

}  // namespace Vexmoor::UI
