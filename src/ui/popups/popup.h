#pragma once

#include <any>
#include <vector>

#include "base/event.h"
#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "framework/constants/constants.h"
#include "ui/widgets/content.h"

namespace Vexmoor::UI {

/// A popup's data: always an array of objects. A call that passes no data gives one empty element.
using PopupParams = std::vector<std::any>;

/// Base of every popup: a dialog over the current screen that the popup service opens, stacks and
/// closes, and that reports back through its events. Its object carries a canvas and, as a rule, an
/// animator whose bool "isShow" drives the show and hide animations; the hide animation's end
/// calls DestroyPopup.
class Popup : public engine::Component {
public:
    /// Raised by Show.
    base::Event<Popup*> PopupOpenedEvent;
    /// Raised once in a popup's life, by the first Close or CloseForced.
    base::Event<Popup*> PopupClosedEvent;
    base::Event<> PopupDestroyedEvent;

    bool WithoutOverlay = false;
    bool CloseByBackButton = true;
    bool CloseByBackgroundClick = true;
    /// Set by the authors in the template; the service matches it in its fallback templates.
    POPUP PopupUniqueID = POPUP::PurchaseSuccess;

    void OnCreated() override;
    void OnEnabled() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    virtual void Show(const PopupParams& data);
    /// With a hide animation when there is an animator. On a popup that is hidden it closes at once;
    /// on one already closing it cuts the animation short.
    virtual void Close();
    virtual void CloseForced();
    virtual void UnHide();
    void Hide();
    void DestroyPopup();
    void BackgroundClick();

    /// Whether a popup already took this frame's back press: whoever else listens to the key leaves
    /// it alone, even when that popup was the last one and closed.
    static bool BackPressConsumedThisFrame();

    void SetID(POPUP newID) { _ID = newID; }
    POPUP GetPopupUniqueID() const { return _ID; }
    POPUP GetPopupUniqueIDLegacy() const { return PopupUniqueID; }
    bool GetWithoutOverlay() const { return WithoutOverlay; }
    bool IsShowing() const { return _isShowing; }

    static void Describe(engine::TypeBuilder<Popup>& b);

protected:
    void BindCanvasToCamera();
    /// The animator has not left its first state: no show animation has begun.
    static bool StillInRestingState(const engine::Animator& anim);
    /// From its close on, nothing on the popup acts on a tap.
    void StopTakingTaps();
    std::string IdName() const { return ToString(_ID); }

    engine::Ref<Content> _content;
    engine::Ref<engine::Animator> _anim;
    POPUP _ID = POPUP::PurchaseSuccess;

private:
    bool _isShowing = false;
    bool _closed = false;
};

}  // namespace Vexmoor::UI
