#pragma once

#include <array>

#include "base/math.h"
#include "engine/core/object.h"

namespace Vexmoor::Development {

/// Draws an object's axes, scaled per direction, while a scene is being authored. A running game
/// has no use for it: it removes itself at its first frame.
class AxisDrawer : public engine::Component {
public:
    struct Ray {
        base::Vec3 from;
        base::Vec3 direction;  // already scaled
        base::Color color;
    };

    float _forward = 1, _back = 0, _right = 1, _left = 0, _up = 1, _down = 0;

    void OnFirstFrame() override;
    /// What the authoring tool draws: red along the right axis, green along up, yellow along
    /// forward, each scaled by both of its factors in turn, from the object's position.
    std::array<Ray, 6> Rays() const;

    static void Describe(engine::TypeBuilder<AxisDrawer>& b);
};

}  // namespace Vexmoor::Development
