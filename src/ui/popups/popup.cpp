#include "ui/popups/popup.h"

#include "base/log.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "ui/popups/popup_overlay.h"

namespace Vexmoor::UI {

namespace {
/// The frame whose back press already closed a popup. A popup that comes back in front when the
/// one above it closes must not take the same press.
struct BackPressState {
    std::int64_t consumedFrame = -1;
};
}  // namespace

void Popup::Describe(engine::TypeBuilder<Popup>& b) {
    b.Field("_content", &Popup::_content);
    b.Field("WithoutOverlay", &Popup::WithoutOverlay);
    b.Field("CloseByBackButton", &Popup::CloseByBackButton);
    b.Field("CloseByBackgroundClick", &Popup::CloseByBackgroundClick);
    b.Field("_anim", &Popup::_anim);
    b.Field("PopupUniqueID", &Popup::PopupUniqueID);
    b.Action<&Popup::DestroyPopup>("DestroyPopup");
    b.Action<&Popup::Close>("Close");
}

void Popup::OnCreated() {
    if (!_anim) _anim = GetComponent<engine::Animator>();
}

void Popup::OnEnabled() {
    PopupOverlay::OnClick().Subscribe(GetLifetime(), [this] { BackgroundClick(); });
}

void Popup::OnDisabled() { PopupOverlay::OnClick().Unsubscribe(GetLifetime()); }

void Popup::OnFirstFrame() { BindCanvasToCamera(); }

void Popup::OnFrame() {
    if (!CloseByBackButton || !_isShowing) return;
    if (!engine::Application::Current().Input().backPressed) return;
    auto& back = engine::Application::Current().State<BackPressState>();
    const std::int64_t frame = engine::Time::FrameCount();
    if (back.consumedFrame == frame) return;
    back.consumedFrame = frame;
    Close();
}

bool Popup::BackPressConsumedThisFrame() {
    if (!engine::Application::Exists()) return false;
    return engine::Application::Current().State<BackPressState>().consumedFrame == engine::Time::FrameCount();
}

void Popup::OnDestroyed() { PopupDestroyedEvent.Raise(); }

void Popup::BindCanvasToCamera() {
    if (engine::Canvas* canvas = GetComponent<engine::Canvas>()) canvas->SetWorldCamera(engine::Camera::Main());
}

void Popup::Show(const PopupParams& data) {
    if (IsDestroyed() || GetObject().IsDestroyed()) return;
    base::Log::Info("Popup: Show : {}", IdName());
    BindCanvasToCamera();
    GetObject().SetActive(true);
    if (Content* content = _content.Get()) content->Show(std::any(data));
    _isShowing = true;
    if (engine::Animator* anim = _anim.Get()) anim->SetBool("isShow", true);
    PopupOpenedEvent.Raise(this);
}

bool Popup::StillInRestingState(const engine::Animator& anim) {
    const engine::AnimatorController* controller = anim.Controller();
    if (controller == nullptr || controller->layers.empty()) return true;
    const engine::AnimatorLayer& layer = controller->layers.front();
    if (layer.states.empty()) return true;
    const std::string& resting = layer.defaultState.empty() ? layer.states.front().name : layer.defaultState;
    return anim.GetCurrentAnimatorStateInfo(0).IsName(resting);
}

void Popup::Close() {
    if (_closed) {
        // Already closing: a second request ends the hide animation, and the close is not reported again.
        DestroyPopup();
        return;
    }
    if (!_isShowing) {
        CloseForced();
        return;
    }
    _isShowing = false;
    _closed = true;
    StopTakingTaps();
    engine::Animator* anim = _anim.Get();
    // Closed before its show animation began, the animator never reaches the hide animation whose
    // end destroys the popup, and an invisible popup would take every touch: it goes at once.
    const bool animates = anim != nullptr && !StillInRestingState(*anim);
    if (anim != nullptr) anim->SetBool("isShow", false);
    // Reported before the object goes, so that listeners still find the popup they hold.
    PopupClosedEvent.Raise(this);
    base::Log::Info("Popup: closed : {}", IdName());
    if (!animates) DestroyPopup();
}

void Popup::StopTakingTaps() {
    // Its buttons still catch taps while it fades, so that a tap meant for the popup does not
    // reach the screen beneath; they no longer act, so a double tap acts once. They keep their
    // look rather than greying out on the way.
    std::vector<engine::Selectable*> controls;
    GetObject().GetComponentsInChildren(controls);
    for (engine::Selectable* control : controls) control->SetTransition(engine::Selectable::Transition::None);
    engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
    if (group == nullptr) group = GetObject().AddComponent<engine::CanvasGroup>();
    group->SetInteractable(false);
}

void Popup::CloseForced() {
    const bool first = !_closed;
    _isShowing = false;
    _closed = true;
    if (first) PopupClosedEvent.Raise(this);
    DestroyPopup();
}

void Popup::DestroyPopup() {
    if (IsDestroyed() || GetObject().IsDestroyed()) return;
    engine::Object::Destroy(&GetObject());
}

void Popup::Hide() {
    GetObject().SetActive(false);
    _isShowing = false;
    base::Log::Info("Popup: Hide : {}", IdName());
}

void Popup::UnHide() {
    GetObject().SetActive(true);
    _isShowing = true;
    base::Log::Info("Popup: UnHide : {}", IdName());
}

void Popup::BackgroundClick() {
    // A popup playing its hide animation has already been closed.
    if (CloseByBackgroundClick && _isShowing) Close();
}

}  // namespace Vexmoor::UI
