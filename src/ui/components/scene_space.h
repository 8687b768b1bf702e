#pragma once

#include <algorithm>
#include <cmath>

#include "base/math.h"
#include "engine/core/transform.h"

namespace Vexmoor::Components {

/// Where an object stands among the scene's objects: its world point in the plane, and its own depth.
inline base::Vec3 WorldPosition(const engine::Transform& t) {
    const base::Vec2 p = t.Position();
    return {p.x, p.y, t.LocalPosition().z};
}

inline void SetWorldPosition(engine::Transform& t, base::Vec3 p) {
    t.SetPosition(p.XY());
    const base::Vec3 local = t.LocalPosition();
    if (local.z != p.z) t.SetLocalPosition({local.x, local.y, p.z});
}

inline float Distance(base::Vec3 a, base::Vec3 b) {
    const base::Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

/// The signed smallest turn in degrees from one angle to another, in −180 … 180.
inline float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0F);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

/// Euler angles in degrees (turned about z, then x, then y) that point an object's forward axis
/// (+z) along `forward` with its top towards `up`; a straight-up look keeps the world's y as top.
inline base::Vec3 LookRotationEuler(base::Vec3 forward, base::Vec3 up) {
    auto cross = [](base::Vec3 a, base::Vec3 b) {
        return base::Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    auto normal = [](base::Vec3 v) {
        const float n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        return n > 1e-6F ? v * (1.0F / n) : base::Vec3{};
    };
    const base::Vec3 f = normal(forward);
    if (f == base::Vec3{}) return {};
    base::Vec3 r = normal(cross(up, f));
    if (r == base::Vec3{}) r = normal(cross({0, 1, 0}, f));
    if (r == base::Vec3{}) r = {1, 0, 0};
    const base::Vec3 u = cross(f, r);
    const float x = std::asin(std::clamp(-f.y, -1.0F, 1.0F));
    const float y = std::atan2(f.x, f.z);
    const float z = std::atan2(r.y, u.y);
    return {x * base::kRadToDeg, y * base::kRadToDeg, z * base::kRadToDeg};
}

}  // namespace Vexmoor::Components
