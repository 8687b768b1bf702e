/*
 * Switches the dimming image to match the popup service and passes presses on it to the popups. A
 * popup opening, the last one closing and a scene load all lead to UpdateOverlay, which reads the
 * service's state afresh. Presses travel through one event held in the application's state, so
 * overlay and popups need no reference to each other.
 */
#include "ui/popups/popup_overlay.h"

#include "engine/core/application.h"
#include "framework/services/service_locator.h"
#include "ui/popups/popups_manager.h"

namespace Vexmoor::UI {

namespace {
struct OverlayClickState {
    base::Event<> onClick;
};
}  // namespace

base::Event<>& PopupOverlay::OnClick() { return engine::Application::Current().State<OverlayClickState>().onClick; }

void PopupOverlay::OnCreated() {
    _overlay = GetComponent<engine::Image>();
    _animatorComponent = GetComponent<engine::Animator>();
}

void PopupOverlay::OnFirstFrame() {
    _popupManager = ServiceLocator::Get<IPopupsManager>();
    if (IPopupsManager* popups = _popupManager.Get()) {
        popups->PopupOpenedEvent.Subscribe(GetLifetime(), [this] { OnPopupOpened(); });
        popups->PopupsAllClosedEvent.Subscribe(GetLifetime(), [this] { OnPopupClosed(); });
    }
    engine::SceneManager::Current().SceneLoaded().Subscribe(GetLifetime(), [this](engine::Scene&) { OnLevelFinishedLoading(); });
    UpdateOverlay();
}

void PopupOverlay::OnDestroyed() {
    if (IPopupsManager* popups = _popupManager.Get()) {
        popups->PopupOpenedEvent.Unsubscribe(GetLifetime());
        popups->PopupsAllClosedEvent.Unsubscribe(GetLifetime());
    }
}

void PopupOverlay::UpdateOverlay() {
    engine::Image* image = _overlay.Get();
    if (image == nullptr) return;
    IPopupsManager* popups = _popupManager.Get();
    const Popup* front = popups ? popups->GetCurrentPopup() : nullptr;
    // With two popups open and WithoutOverlay set on the front one, this is false; when the lower
    // one returns, the service raises PopupOpenedEvent and it is worked out again.
    const bool show = popups != nullptr && popups->GetOpenPopupsCount() > 0 && !(front && front->GetWithoutOverlay());
    if (!show) {
        image->SetEnabled(false);
        return;
    }
    image->SetEnabled(true);
    // Time 0 restarts the animation at each update that shows the image.
    if (engine::Animator* animator = _animatorComponent.Get()) animator->Play("Show", -1, 0);
}

void PopupOverlay::OnPointerDown(engine::PointerEventData&) {
    if (OnClick().HasListeners()) OnClick().Raise();
}

}  // namespace Vexmoor::UI
