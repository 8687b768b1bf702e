#pragma once

#include <vector>

#include "base/math.h"
#include "engine/core/object.h"
#include "engine/ui/ui_system.h"

namespace engine {

class BoxCollider;

/// Lets pointer events reach scene objects that stand in the world with a 3D box collider, where
/// no UI graphic takes the touch first. It sits on the camera's object; while it is disabled no
/// collider answers a touch. World and screen share their units (the game draws in 2D), so a
/// collider is hit where its box covers the point, and the box nearest the camera wins.
class PhysicsRaycaster : public Component {
public:
    /// The collider's object under a screen point (pixels, origin bottom left), or nothing.
    RaycastResult Raycast(base::Vec2 screenPoint) const;

    /// The nearest hit of every enabled raycaster.
    static RaycastResult RaycastAll(base::Vec2 screenPoint);

    void OnEnabled() override;
    void OnDisabled() override;
    static void Describe(TypeBuilder<PhysicsRaycaster>& b);
};

}  // namespace engine
