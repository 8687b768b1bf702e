#pragma once

#include <vector>

#include "base/math.h"
#include "engine/core/object.h"

namespace engine {

/// The view the game is drawn through. The game draws in two dimensions in screen pixels, so a
/// camera only names the clear colour and the orthographic size that code may ask for.
class Camera : public Component {
public:
    float orthographicSize = 5;
    base::Color backgroundColor{0, 0, 0, 1};

    /// The first enabled camera, or null.
    static Camera* Main();

    void OnEnabled() override;
    void OnDisabled() override;
    static void Describe(TypeBuilder<Camera>& b);
};

}  // namespace engine
