/*
 * Computes world boxes from a component's own offset and size and its object's transform. The 3D
 * box also joins the list in Physics while it is enabled, which is how rays and triggers find it;
 * the flat box registers nowhere and only reports its bounds.
 */
#include "engine/physics/colliders.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/physics/physics.h"

namespace engine {

void BoxCollider::Describe(TypeBuilder<BoxCollider>& b) {
    b.Field("center", &BoxCollider::center);
    b.Field("size", &BoxCollider::size);
    b.Field("isTrigger", &BoxCollider::isTrigger);
}

void BoxCollider::OnEnabled() { Physics::Add(*this); }
void BoxCollider::OnDisabled() { Physics::Remove(*this); }

base::Bounds BoxCollider::WorldBounds() const {
    const Transform& t = GetTransform();
    const base::Vec2 origin = t.Position();
    const base::Vec3 scale = t.LocalScale();
    // A mirrored object has a negative scale, but an extent must stay positive: size 2 at scale
    // -1.5 gives 3. The centre's offset keeps its sign and is mirrored with the object.
    const base::Vec3 scaled{std::fabs(size.x * scale.x), std::fabs(size.y * scale.y), std::fabs(size.z * scale.z)};
    return {{origin.x + center.x * scale.x, origin.y + center.y * scale.y, t.LocalPosition().z + center.z * scale.z},
            scaled};
}

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& b) {
    b.Field("offset", &BoxCollider2D::offset);
    b.Field("size", &BoxCollider2D::size);
}

base::Bounds BoxCollider2D::WorldBounds() const {
    const Transform& t = GetTransform();
    const base::Vec2 origin = t.Position();
    const base::Vec3 scale = t.LocalScale();
    return {{origin.x + offset.x * scale.x, origin.y + offset.y * scale.y, 0},
            {std::fabs(size.x * scale.x), std::fabs(size.y * scale.y), 0}};
}

}  // namespace engine
