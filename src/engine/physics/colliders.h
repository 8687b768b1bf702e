#pragma once

#include "base/math.h"
#include "engine/core/object.h"

namespace engine {

/// A box that gives its object a solid extent in 3D, centred on the object at an offset.
class BoxCollider : public Component {
public:
    base::Vec3 center;
    base::Vec3 size{1, 1, 1};
    /// In world space: the object's position and scale applied (rotation is not, as the game's
    /// boxes stand upright).
    base::Bounds WorldBounds() const;
    void OnEnabled() override;
    void OnDisabled() override;
    static void Describe(TypeBuilder<BoxCollider>& b);
};

/// The same in the plane: depth 0.
class BoxCollider2D : public Component {
public:
    base::Vec2 offset;
    base::Vec2 size{1, 1};
    base::Bounds WorldBounds() const;
    static void Describe(TypeBuilder<BoxCollider2D>& b);
};

}  // namespace engine
