#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/math.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "ui/tutorial/tutorial_data.h"

namespace Vexmoor::Tutorial {
class ITutorialMediator;
}

namespace Vexmoor::Tutorial::Data {

struct TutorialMaskData {
    /// Binders snap to a mask only when their entry names this id.
    std::string maskId;
    static void Describe(engine::TypeBuilder<TutorialMaskData>& b);
};

}  // namespace Vexmoor::Tutorial::Data

namespace Vexmoor::Tutorial::Components {

/// The overlay of one tutorial step: a dimmed background with holes, and an optional arrow, that
/// follow every frame the scene objects the step's binders point at. Touches pass through the dim
/// layer; keeping the other objects quiet is left to their blockers.
class TutorialMask : public engine::Component {
public:
    engine::Ref<engine::Object> _arrow;
    engine::Ref<engine::Graphic> _background;
    /// A hole serves the markers whose objects bear its name; the first hole also serves the rest.
    std::vector<engine::Ref<engine::RectTransform>> _customTargets;
    Data::TutorialMaskData maskData;

    /// Remembers the step and dims the background to the step's opacity.
    void Activate(const Data::TutorialStepData& step);
    /// A marker may be added twice; it is then snapped twice.
    void AddTargetToSnap(engine::Transform* marker);
    void SnapToTriggersGroup();
    void SnapPosition(engine::RectTransform& hole, const engine::Transform& marker);
    /// The first hole whose object has that name.
    engine::RectTransform* GetCustomSnapTarget(const std::string& name) const;


    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;
    static void Describe(engine::TypeBuilder<TutorialMask>& b);

private:
    const engine::Camera* ProjectionCamera();

    engine::Ref<ITutorialMediator> _tutorialMediator;
    std::vector<engine::Ref<engine::Transform>> _triggersToSnap;
    engine::Ref<engine::Camera> _worldCamera;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::RectTransform> _canvasRectransform;
    bool _isActivated = false;
    base::Vec2 _cacheArrowPos;
    std::optional<Data::TutorialStepData> _stepData;
};

}  // namespace Vexmoor::Tutorial::Components
