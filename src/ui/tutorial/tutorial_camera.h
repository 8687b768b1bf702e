#pragma once

#include "engine/core/object.h"
#include "engine/render/camera.h"

namespace Vexmoor::Tutorial::Components {

/// Tells tutorial masks which camera renders the game world, so that world objects can be
/// projected onto a mask's canvas.
class TutorialCamera : public engine::Component {
public:
    engine::Ref<engine::Camera> camera;

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;
    static void Describe(engine::TypeBuilder<TutorialCamera>& b);
};

}  // namespace Vexmoor::Tutorial::Components
