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
