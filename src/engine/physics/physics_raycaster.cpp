/*
 * Finds the scene object under a screen point by testing it against the enabled 3D boxes seen from
 * the front. Raycasters list themselves in the application's state while enabled, and RaycastAll
 * asks them in that order until one has a hit.
 */
#include "engine/physics/physics_raycaster.h"

#include <algorithm>
#include <limits>

#include "engine/core/application.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"

namespace engine {
namespace {
struct EnabledRaycasters {
    std::vector<PhysicsRaycaster*> list;
};
}  // namespace

RaycastResult PhysicsRaycaster::Raycast(base::Vec2 screenPoint) const {
    RaycastResult best;
    float nearest = std::numeric_limits<float>::max();
    const float eye = GetTransform().LocalPosition().z;
    for (BoxCollider* collider : Physics::EnabledColliders()) {
        if (!collider->IsActiveAndEnabled()) continue;
        const base::Bounds box = collider->WorldBounds();
        const base::Vec3 lo = box.Min(), hi = box.Max();
        // Points on the box's edge count as inside.
        if (screenPoint.x < lo.x || screenPoint.x > hi.x || screenPoint.y < lo.y || screenPoint.y > hi.y) continue;
        // The camera looks along +z: the face it meets first is the box's lower z.
        const float distance = lo.z - eye;
        // With the eye at -10, a front face at z 2 is 12 away; one at -11 is behind the eye and
        // skipped, even if the box reaches past it. On a tie the box found first stays.
        if (distance < 0 || distance >= nearest) continue;
        nearest = distance;
        best = {nullptr, &collider->GetObject(), screenPoint};
    }
    return best;
}

RaycastResult PhysicsRaycaster::RaycastAll(base::Vec2 screenPoint) {
    if (!Application::Exists()) return {};
    for (const PhysicsRaycaster* raycaster : Application::Current().State<EnabledRaycasters>().list) {
        const RaycastResult hit = raycaster->Raycast(screenPoint);
        if (hit.object != nullptr) return hit;
    }
    return {};
}

void PhysicsRaycaster::OnEnabled() { Application::Current().State<EnabledRaycasters>().list.push_back(this); }

// The list holds plain pointers, so a raycaster has to leave it before it is destroyed.
void PhysicsRaycaster::OnDisabled() { std::erase(Application::Current().State<EnabledRaycasters>().list, this); }

void PhysicsRaycaster::Describe(TypeBuilder<PhysicsRaycaster>& b) { b.Info(); }

}  // namespace engine
