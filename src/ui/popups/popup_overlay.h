#pragma once

#include "base/event.h"
#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"

namespace Vexmoor::UI {

class IPopupsManager;

/// The full-screen dimming image behind the popups: shown while a popup that wants it is in front,
/// and a press on it asks the active popups to close.
class PopupOverlay : public engine::Component, public engine::IPointerDownHandler {
public:
    /// Shared by all popups; lives as long as the running application.
    static base::Event<>& OnClick();

    void UpdateOverlay();
    void OnPointerDown(engine::PointerEventData& eventData) override;

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;
    static void Describe(engine::TypeBuilder<PopupOverlay>& b) { b.Info(); }

private:
    void OnPopupOpened() { UpdateOverlay(); }
    void OnPopupClosed() { UpdateOverlay(); }
    void OnLevelFinishedLoading() { UpdateOverlay(); }

    engine::Ref<IPopupsManager> _popupManager;
    engine::Ref<engine::Image> _overlay;
    engine::Ref<engine::Animator> _animatorComponent;
};

}  // namespace Vexmoor::UI
