/*
 * Shows screens by id, keeps one current and remembers the way back to earlier ones. A request
 * runs through a routine that reuses a loaded screen or instantiates its asset, then makes it
 * current, pushes its id and data on a stack and shows it. The screen reports back by events: once
 * it has opened, the service removes the previous screen, and once it has closed, the service
 * forgets it unless it stays in the scene. Going back pops the stack and requests the earlier
 * entry again. The small components at the end turn scene start and button clicks into such
 * requests.
 */
#include "ui/screens/screen_service.h"

#include "base/log.h"
#include "engine/assets/assets.h"
#include "engine/core/application.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "framework/contracts/analytics_manager.h"

namespace Vexmoor::UI {

namespace {

// An absent id gives an empty name, which goes into the log lines, the asset address and the
// analytics parameter alike.
std::string NameOf(std::optional<SCREEN> type) { return type ? ToString(*type) : std::string(); }

// Orders used here: 0 for the screen being covered, 1 for the one being shown, 2 for the one being
// closed. A screen without a canvas is left as it is.
void SetSortingOrder(Screen& screen, int order) {
    if (auto* canvas = screen.GetComponent<engine::Canvas>()) canvas->SetSortingOrder(order);
}

}  // namespace

// ---- Screen ------------------------------------------------------------------------------------

void Screen::Describe(engine::TypeBuilder<Screen>& b) {
    b.Field("_content", &Screen::_content);
    b.Field("_alwaysStayOnScene", &Screen::_alwaysStayOnScene);
    b.Field("_anim", &Screen::_anim);
    // Show and Close start an animation and do not wait for it. These two actions are how its end
    // gets back to the screen, so their names must match what the callers use.
    b.Action<&Screen::AnimationOpenedEnd>("AnimationOpenedEnd");
    b.Action<&Screen::AnimationClosedEnd>("AnimationClosedEnd");
}

// The id is read from the object's name, so renaming a live screen changes its id for the
// service's lookups.
std::optional<SCREEN> Screen::GetScreenUniqueID() const { return ConstantsConvert::StringToScreen(GetObject().Name()); }

std::string Screen::IdName() const { return NameOf(GetScreenUniqueID()); }

void Screen::OnCreated() {
    // An animator set in data wins over the one on the same object. Finding none is allowed, as
    // Show and Close both check for null.
    if (!_anim) _anim = GetComponent<engine::Animator>();
}

void Screen::OnFirstFrame() { BindCanvasToCamera(); }

// Runs on the first frame and again at each Show, so a screen kept across uses takes up whichever
// camera is main by then.
void Screen::BindCanvasToCamera() {
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->SetWorldCamera(engine::Camera::Main());
}

void Screen::Show(const std::any& data, bool returnedShow) {
    if (IsDestroyed() || GetObject().IsDestroyed()) return;
    base::Log::Info("Screen: Show : {}", IdName());
    BindCanvasToCamera();
    GetObject().SetActive(true);
    // Content receives the data before the IsShowing check, so calling Show on a visible screen
    // refreshes its content without replaying the animation or raising the opened event.
    if (Content* content = _content.Get()) content->Show(data);
    if (IsShowing) return;
    engine::Animator* anim = _anim.Get();
    IsShowing = true;
    // A returning screen skips its show animation and reports itself opened from inside this call,
    // before ShowScreen has set the sorting orders or raised ScreenShowEvent.
    if (returnedShow) {
        if (anim != nullptr) anim->Play(ANIM_STATE_IDLE);
        AnimationOpenedEnd();
        return;
    }
    if (anim != nullptr) anim->Play(ANIM_STATE_SHOW);
}

void Screen::AnimationOpenedEnd() { ScreenOpenedEvent.Raise(*this); }

// With an animator and a visible screen, this starts the hide animation and leaves the rest to
// AnimationClosedEnd. Otherwise the screen goes at once. IsShowing is cleared first, so a second
// Close during the hide animation takes the immediate path.
void Screen::Close() {
    engine::Animator* anim = _anim.Get();
    if (IsShowing && anim != nullptr) {
        IsShowing = false;
        anim->Play(ANIM_STATE_HIDE);
        return;
    }
    IsShowing = false;
    DestroyScreen();
    ScreenClosedEvent.Raise(*this);
}

void Screen::AnimationClosedEnd() {
    DestroyScreen();
    ScreenClosedEvent.Raise(*this);
}

void Screen::DestroyScreen() {
    // The name is read from the object, so it is taken before the object is destroyed.
    const std::string name = IdName();
    if (_alwaysStayOnScene) {
        GetObject().SetActive(false);
    } else if (!GetObject().IsDestroyed()) {
        engine::Object::Destroy(&GetObject());
    }
    base::Log::Info("Screen: closed : {}", name);
}

void Screen::Hide() {
    GetObject().SetActive(false);
    IsShowing = false;
    base::Log::Info("Screen: Hide : {}", IdName());
}

// Brings the screen back as it was: unlike Show, it passes no data, plays no animation and raises
// no event.
void Screen::UnHide() {
    GetObject().SetActive(true);
    IsShowing = true;
    base::Log::Info("Screen: UnHide : {}", IdName());
}

// ---- ScreenService -----------------------------------------------------------------------------

void ScreenService::Describe(engine::TypeBuilder<ScreenService>& b) {
    b.Base<Service>();
    b.Attribute(BindAs<IScreenService>());
}

void ScreenService::AddScreenShowListener(const base::Lifetime& owner, Listener listener) {
    // ScreenShowEvent is raised when a screen is put in front, ScreenShowedEvent when it has
    // finished opening. Removal takes just the owner, so it cannot pick out one of several
    // listeners of that owner.
    ScreenShowEvent.Subscribe(owner, std::move(listener));
}
void ScreenService::RemoveScreenShowListener(const base::Lifetime& owner) { ScreenShowEvent.Unsubscribe(owner); }
void ScreenService::AddScreenShowedListener(const base::Lifetime& owner, Listener listener) {
    ScreenShowedEvent.Subscribe(owner, std::move(listener));
}
void ScreenService::RemoveScreenShowedListener(const base::Lifetime& owner) { ScreenShowedEvent.Unsubscribe(owner); }

// Null both for an id that was never stored and for a stored screen that has since been destroyed.
Screen* ScreenService::LoadedScreen(std::optional<SCREEN> type) const {
    const auto found = _loadedScreens.find(Key(type));
    return found == _loadedScreens.end() ? nullptr : found->second.Get();
}

void ScreenService::OnFrame() {
    if (engine::Application::Current().Input().backPressed) CloseCurrentScreen();
}

void ScreenService::ShowScreenAsync(std::optional<SCREEN> type, std::any data, bool returnedShow) {
    StartRoutine(LoadScreen(type, std::move(data), returnedShow));
}

// The parameters are taken by value because the routine can outlive the call that started it;
// references could dangle after the wait.
engine::Routine ScreenService::LoadScreen(std::optional<SCREEN> type, std::any data, bool returnedShow) {
    Screen* loaded = LoadedScreen(type);
    // The stored screen is compared by its present name as well, since it may have been renamed
    // after it was stored.
    if (loaded != nullptr && loaded->GetScreenUniqueID() == type) {
        ShowScreen(loaded, data, returnedShow);
        co_return;
    }
    const std::string name = NameOf(type);
    const auto operation = engine::Assets::Current().InstantiateAsync("Screens/" + name, &GetObject());
    const engine::WaitFor made{operation.get()};
    co_await made;
    engine::Object* object = operation->Result();
    Screen* screen = object != nullptr ? object->GetComponent<Screen>() : nullptr;
    // A failed load passes null on to ShowScreen, which logs it and leaves the current screen and
    // the stack unchanged.
    if (screen == nullptr) {
        base::Log::Warning("Screens from address Screens/{} can't be loaded", name);
        if (object != nullptr) engine::Assets::Current().ReleaseInstance(object);
    } else {
        // Must come before ShowScreen, which derives the id from this name.
        object->SetName(name);
    }
    ShowScreen(screen, data, returnedShow);
}

void ScreenService::ShowScreen(Screen* screen, const std::any& data, bool returnedShow) {
    if (screen == nullptr) {
        base::Log::Warning("ScreenService: Try to show null screen!");
        return;
    }
    const std::optional<SCREEN> id = screen->GetScreenUniqueID();
    // A repeated request for the current screen ends here: its data is not delivered and the stack
    // does not grow.
    if (screen == _current.Get()) {
        base::Log::Info("ScreenService: {} already showed and active!", NameOf(id));
        return;
    }
    base::Log::Info("ScreenService: Show screen {}", NameOf(id));
    _previous = _current;
    _current = screen;
    // Subscribing once per loaded instance matters for screens that are reused, whose handlers
    // would otherwise run twice. It also has to precede Show, which can raise the opened event
    // itself.
    if (!LoadedScreen(id)) {
        _loadedScreens[Key(id)] = screen;
        screen->ScreenOpenedEvent.Subscribe(this, [this](Screen& s) { OnScreenOpenCompleted(s); });
        screen->ScreenClosedEvent.Subscribe(this, [this](Screen& s) { OnScreenClosedCompleted(s); });
    }
    // The entry holds the id and data, not the screen, so a destroyed screen can be built again on
    // the way back.
    _screensStack.push_back({id, data});
    screen->Show(data, returnedShow);
    SetSortingOrder(*screen, 1);
    if (Screen* previous = _previous.Get()) SetSortingOrder(*previous, 0);
    ScreenShowEvent.Raise(id);
}

void ScreenService::OnScreenOpenCompleted(Screen& screen) {
    if (Screen* previous = _previous.Get()) {
        // Hide clears IsShowing, so the Close that follows removes the screen at once with no hide
        // animation. A screen that stays in the scene is just hidden.
        previous->Hide();
        if (!previous->AlwaysStayOnScene()) previous->Close();
    }
    const std::optional<SCREEN> id = screen.GetScreenUniqueID();
    ScreenShowedEvent.Raise(id);
    if (auto* analytics = ServiceLocator::Get<Analytics::IAnalyticsManager>(true)) {
        const Analytics::AnalyticsParameters parameters{{"pr_content_id", NameOf(id)}};
        analytics->CustomEvent("vx_screen_opened", 0, &parameters);
    }
}

void ScreenService::OnScreenClosedCompleted(Screen& screen) {
    if (!screen.AlwaysStayOnScene()) {
        // The entry goes if its screen is dead or is the one closing. If a newer screen with the
        // same id took the slot while the old one was still hiding, it stays.
        const auto found = _loadedScreens.find(Key(screen.GetScreenUniqueID()));
        // A destroyed screen's reference already reads as none here.
        if (found != _loadedScreens.end() && (!found->second || found->second.Get() == &screen)) {
            _loadedScreens.erase(found);
        }
    }
    screen.GetObject().SetActive(false);
}

// With A, B, C on the stack, closing C pops C and B, leaving A; showing B again pushes it back,
// giving A, B. Until B has loaded the stack holds one entry, so another close is refused.
void ScreenService::CloseCurrentScreen() {
    base::Log::Info("ScreenService: CloseCurrentScreen");
    if (_screensStack.size() < 2) {
        base::Log::Info("ScreenService: can't close last screen in the app");
        return;
    }
    Screen* closing = _current.Get();
    if (closing == nullptr) {
        base::Log::Warning("ScreenService: CloseCurrentScreen > current is null");
        return;
    }
    _screensStack.pop_back();
    // Cleared before the routine starts. Otherwise the closing screen would become the previous
    // one, and the returning screen's opened event would hide it in the middle of its animation.
    _current = nullptr;
    _previous = nullptr;
    ScreenShowCall back = std::move(_screensStack.back());
    _screensStack.pop_back();
    StartRoutine(LoadScreen(back.screenType, std::move(back.data), true));
    // Order 2 keeps the closing screen above the returning one, which gets 1, while its hide
    // animation plays.
    SetSortingOrder(*closing, 2);
    closing->GetObject().SetAsLastSibling();
    closing->Close();
}

// ---- scene components --------------------------------------------------------------------------

void ShowScreenOnStart::Describe(engine::TypeBuilder<ShowScreenOnStart>& b) {
    b.Field("_startScreen", &ShowScreenOnStart::_startScreen);
}

void ShowScreenOnStart::OnFirstFrame() {
    if (auto* screens = ServiceLocator::Get<IScreenService>()) screens->ShowScreenAsync(_startScreen, {}, false);
}

void ButtonShowScreen::Describe(engine::TypeBuilder<ButtonShowScreen>& b) {
    b.Base<ButtonClickListener>();
    b.Field("_screen", &ButtonShowScreen::_screen);
    b.Inject("_screenService", &ButtonShowScreen::_screenService);
}

void ButtonShowScreen::OnFirstFrame() {
    // Fills in the injected service before the base class does its own first-frame work.
    ServiceLocator::ResolveServicesInComponent(*this);
    ButtonClickListener::OnFirstFrame();
}

void ButtonShowScreen::OnButtonClick() {
    ButtonClickListener::OnButtonClick();
    // Opens the screen as a new stack entry with its show animation, even if that id is already
    // further down the stack.
    if (IScreenService* screens = _screenService.Get()) screens->ShowScreenAsync(_screen, {}, false);
}

void ButtonCloseCurrentScreen::Describe(engine::TypeBuilder<ButtonCloseCurrentScreen>& b) {
    b.Base<ButtonClickListener>();
    b.Inject("_screenService", &ButtonCloseCurrentScreen::_screenService);
}

void ButtonCloseCurrentScreen::OnFirstFrame() {
    ServiceLocator::ResolveServicesInComponent(*this);
    ButtonClickListener::OnFirstFrame();
}

void ButtonCloseCurrentScreen::OnButtonClick() {
    ButtonClickListener::OnButtonClick();
    // Takes the same path as the back press, so the last screen on the stack is refused here too.
    if (IScreenService* screens = _screenService.Get()) screens->CloseCurrentScreen();
}

}  // namespace Vexmoor::UI
