#pragma once

#include "base/math.h"
#include "engine/core/object.h"

namespace engine {

/// Looks at the world along +z from its object's position. The game draws in 2D; the camera's
/// values serve what fits views to the screen.
class Camera : public Component {
public:
    float orthographicSize = 5;
    bool orthographic = true;
    float fieldOfView = 60;  // vertical, in degrees
    base::Color backgroundColor{0, 0, 0, 1};

    /// The first enabled camera, or null.
    static Camera* Main();

    /// Screen width over height.
    float Aspect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    base::Vec3 Position() const { return GetTransform().LocalPosition(); }
    void SetPosition(base::Vec3 position) { GetTransform().SetLocalPosition(position); }
    static constexpr base::Vec3 Forward() { return {0, 0, 1}; }

    void OnEnabled() override;
    void OnDisabled() override;
    static void Describe(TypeBuilder<Camera>& b);
};

}  // namespace engine
