#include "support/developer/axis_drawer.h"

#include "engine/core/transform.h"

namespace Vexmoor::Development {

void AxisDrawer::Describe(engine::TypeBuilder<AxisDrawer>& b) {
    b.Field("_forward", &AxisDrawer::_forward);
    b.Field("_back", &AxisDrawer::_back);
    b.Field("_right", &AxisDrawer::_right);
    b.Field("_left", &AxisDrawer::_left);
    b.Field("_up", &AxisDrawer::_up);
    b.Field("_down", &AxisDrawer::_down);
}

void AxisDrawer::OnFirstFrame() {
    // First frames come only while the game plays.
    engine::Object::Destroy(this);
}

std::array<AxisDrawer::Ray, 6> AxisDrawer::Rays() const {
    const engine::Transform& t = GetTransform();
    // The scene is flat: right and up follow the object's world matrix, forward points out of the plane.
    const base::Vec2 origin = t.Position();
    const base::Vec2 x = t.TransformPoint({1, 0}) - origin;
    const base::Vec2 y = t.TransformPoint({0, 1}) - origin;
    const base::Vec3 at{origin.x, origin.y, 0};
    const base::Vec3 right{x.x, x.y, 0}, up{y.x, y.y, 0}, forward{0, 0, 1};
    const base::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, yellow{1, 0.92f, 0.016f, 1};
    return {Ray{at, right * _right, red},     Ray{at, right * _left, red},   Ray{at, up * _up, green},
            Ray{at, up * _down, green},       Ray{at, forward * _forward, yellow}, Ray{at, forward * _back, yellow}};
}

}  // namespace Vexmoor::Development
