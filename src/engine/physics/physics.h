#pragma once

#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "base/math.h"
#include "engine/core/application.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"

namespace engine {

/// A half line in world space; the direction need not be of unit length.
struct Ray {
    base::Vec3 origin;
    base::Vec3 direction{0, 0, 1};
};

struct RaycastHit {
    BoxCollider* collider = nullptr;
    float distance = 0;  // along the ray, in world units
    base::Vec3 point;
};

/// Told on a trigger box's object when another box comes inside it.
class ITriggerEnterHandler {
public:
    virtual ~ITriggerEnterHandler() = default;
    virtual void OnTriggerEnter(BoxCollider& other) = 0;
};

/// The enabled 3D boxes of the world: rays are cast against them, and trigger boxes hear which
/// boxes entered them since the last frame. Nothing moves a box but its own transform.
class Physics : public EngineSystem {
public:
    static void Add(BoxCollider& collider);
    static void Remove(BoxCollider& collider);
    /// The enabled boxes, in the order they were enabled.
    static std::vector<BoxCollider*> EnabledColliders();

    /// The nearest box the ray meets within the distance, trigger boxes included.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance);
    /// From the camera through a screen point (pixels, origin bottom left).
    static Ray ScreenPointToRay(const Camera& camera, base::Vec2 screenPoint);
    /// A direction turned by Euler angles in degrees, about z, then x, then y.
    static base::Vec3 Rotate(base::Vec3 eulerDegrees, base::Vec3 v);

    /// Looks for boxes that entered triggers, once a frame after the frame calls.
    void OnAnimate() override;

private:
    static Physics* Find();

    std::vector<Ref<BoxCollider>> colliders;
    std::set<std::pair<std::uint64_t, std::uint64_t>> touching;  // trigger and other, by slot
};

}  // namespace engine
