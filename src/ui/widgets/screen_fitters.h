#pragma once

#include "engine/core/object.h"

namespace Vexmoor::UI {

/// Scales its object once, at its first frame: one size on phones, another on tablets.
class AdaptiveSize : public engine::Component {
public:
    void OnFirstFrame() override;
    static void Describe(engine::TypeBuilder<AdaptiveSize>& b);

private:
    float _sizeOnSmallScreen = 1;
    float _sizeOnBigScreen = 1;
};

/// Scales its object down, never up, so that its rectangle and a margin fit inside its parent's:
/// a tall dialog stays whole, buttons included, on a short or wide screen.
class FitInsideParent : public engine::Component {
public:
    float margin = 40;  // parent units on each side
    /// The largest share of the parent's height the object may take; 0 leaves the height free.
    float heightShare = 0;
    /// While the parent is wider than tall, the largest shares of its width and of its height the
    /// object may take, in place of heightShare; 0 leaves that side free.
    float landscapeWidthShare = 0;
    float landscapeHeightShare = 0;

    void OnLateFrame() override;
    static void Describe(engine::TypeBuilder<FitInsideParent>& b);
};

/// Binds the canvas on its object to the main camera, and again after every change of scene.
class CanvasCameraFinder : public engine::Component {
public:
    void OnFirstFrame() override;
    void OnDestroyed() override;
    static void Describe(engine::TypeBuilder<CanvasCameraFinder>& b) { b.Info(); }

private:
    void BindCamera();
};

/// Scales the event system's drag threshold with the screen's density, once, so that a drag needs
/// the same distance of finger on every screen.
class EventSystemDragThresholdNormaliser : public engine::Component {
public:
    /// Reference density, in dots per inch.
    static constexpr float MediumScreenSideDevicesDpi = 160;

    void OnFirstFrame() override;
    static void Describe(engine::TypeBuilder<EventSystemDragThresholdNormaliser>& b) { b.Info(); }
};

}  // namespace Vexmoor::UI
