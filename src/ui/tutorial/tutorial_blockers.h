#pragma once

#include "engine/core/object.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_raycaster.h"
#include "engine/records/describe.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace Vexmoor::Tutorial {

/// Switches the interactivity of one scene object off and on, so that during a tutorial only the
/// objects of the current step answer. A blocker left blocking stays so until unblocked.
class BaseTutorialBlocker : public engine::Component {
public:
    /// Blocks the object.
    virtual void Activate() = 0;
    /// Unblocks it.
    virtual void Deactivate() = 0;
    static void Describe(engine::TypeBuilder<BaseTutorialBlocker>& b) { b.Info(); }
};

/// Blocks a control by disabling it, so that it hears no touch at all.
class TutorialButtonBlocker : public BaseTutorialBlocker {
public:
    engine::Ref<engine::Selectable> _button;
    void OnCreated() override;
    void Activate() override;
    void Deactivate() override;
    static void Describe(engine::TypeBuilder<TutorialButtonBlocker>& b);
};

}  // namespace Vexmoor::Tutorial

namespace Vexmoor::Tutorial::Components {

/// Blocks a whole subtree by letting touches fall through its canvas group.
class TutorialCanvasGroupBlocker : public BaseTutorialBlocker {
public:
    engine::Ref<engine::CanvasGroup> _group;
    void OnCreated() override;
    void Activate() override;
    /// Leaves the group interactable, whatever it was before blocking.
    void Deactivate() override;
    static void Describe(engine::TypeBuilder<TutorialCanvasGroupBlocker>& b);
};

/// Blocks a world object by disabling its collider.
class TutorialColliderBlocker : public BaseTutorialBlocker {
public:
    engine::Ref<engine::BoxCollider> _collider;
    void OnCreated() override;
    void Activate() override;
    void Deactivate() override;
    static void Describe(engine::TypeBuilder<TutorialColliderBlocker>& b);
};

/// Leaves blocking to the scene: it only raises its two scene-wired events.
class TutorialCustomBlocker : public BaseTutorialBlocker {
public:
    engine::ActionList OnLockObject;
    engine::ActionList OnUnlockObject;
    void Activate() override { OnLockObject.Run(); }
    void Deactivate() override { OnUnlockObject.Run(); }
    static void Describe(engine::TypeBuilder<TutorialCustomBlocker>& b);
};

/// Blocks a graphic by making touches pass through it.
class TutorialGraphicBlocker : public BaseTutorialBlocker {
public:
    engine::Ref<engine::Graphic> _graphic;
    void OnCreated() override;
    void Activate() override;
    void Deactivate() override;
    static void Describe(engine::TypeBuilder<TutorialGraphicBlocker>& b);
};

/// Blocks every world object at once by disabling the raycaster that lets touches reach them.
class TutorialPhysicsRaycasterBlocker : public BaseTutorialBlocker {
public:
    engine::Ref<engine::PhysicsRaycaster> _raycaster;
    void OnCreated() override;
    void Activate() override;
    void Deactivate() override;
    static void Describe(engine::TypeBuilder<TutorialPhysicsRaycasterBlocker>& b);
};

}  // namespace Vexmoor::Tutorial::Components
