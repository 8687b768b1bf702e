/*
 * Moves and turns objects a little each frame. The followers read a target's transform, the
 * spinner adds to its own angles, and the tilt component shifts its object around a position
 * recorded at the first frame. World positions go through WorldPosition and SetWorldPosition,
 * which pair the world point in the plane with the local z, so depth is read and written as a
 * local value.
 */
#include "ui/components/motion_behaviours.h"

#include <algorithm>
#include <cmath>

#include "engine/core/acceleration.h"
#include "engine/core/time.h"
#include "ui/components/scene_space.h"

namespace Vexmoor::Components {

void FollowRotationToTarget::Describe(engine::TypeBuilder<FollowRotationToTarget>& b) {
    b.Field("targetPosition", &FollowRotationToTarget::targetPosition);
    b.Field("targetRotation", &FollowRotationToTarget::targetRotation);
    b.Field("angleSnap", &FollowRotationToTarget::angleSnap);
    b.Field("speed", &FollowRotationToTarget::speed);
}

void FollowRotationToTarget::OnFrame() {
    engine::Transform& self = GetTransform();
    // The position is copied before the heading is checked, so the object still follows when no
    // heading target is set.
    if (const engine::Transform* to = targetPosition.Get()) SetWorldPosition(self, WorldPosition(*to));
    const engine::Transform* heading = targetRotation.Get();
    if (heading == nullptr) return;
    // Yaw is the turn about the vertical axis, which for an upright object is its y angle.
    const base::Vec3 euler = self.LocalEulerAngles();
    // The shorter way round is taken: from 350 to 10 degrees this gives 20, not -340.
    const float d = DeltaAngle(euler.y, heading->LocalEulerAngles().y);
    // Turning stops once the gap is within angleSnap, not at full alignment. With a snap of 30,
    // speed 5 and frames of 0.02 seconds, a gap of 40 shrinks to 36, 32.4 and 29.16, then rests.
    if (std::abs(d) <= angleSnap) return;
    const float turn = d * speed * static_cast<float>(engine::Time::DeltaTime());
    self.SetLocalEulerAngles({euler.x, euler.y + turn, euler.z});
}

void FollowTarget::Describe(engine::TypeBuilder<FollowTarget>& b) {
    b.Field("target", &FollowTarget::target);
    b.Field("lerpTime", &FollowTarget::lerpTime);
    b.Field("unscaledTime", &FollowTarget::unscaledTime);
    b.Field("FollowX", &FollowTarget::FollowX);
    b.Field("FollowY", &FollowTarget::FollowY);
    b.Field("FollowZ", &FollowTarget::FollowZ);
}

void FollowTarget::OnFrame() {
    const engine::Transform* to = target.Get();
    if (to == nullptr) return;
    engine::Transform& self = GetTransform();
    const base::Vec3 own = WorldPosition(self);
    const base::Vec3 aim = WorldPosition(*to);
    // An axis that is switched off aims at the object's own coordinate, so the steps below leave
    // it where it is.
    const base::Vec3 destination{FollowX ? aim.x : own.x, FollowY ? aim.y : own.y, FollowZ ? aim.z : own.z};
    // This case must return here, because lerpTime is a divisor further down.
    if (lerpTime <= 0) {
        SetWorldPosition(self, destination);
        return;
    }
    const double dt = unscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    // The fraction applies to the gap that is left, so the motion slows as it nears: with lerpTime
    // 0.2 and frames of 0.05 seconds, 10 units become 7.5, then 5.625. The cap makes a frame
    // longer than lerpTime land on the target, not beyond it.
    const float fraction = std::min(1.0F, static_cast<float>(dt) / lerpTime);
    SetWorldPosition(self, base::Vec3::Lerp(own, destination, fraction));
}

void Rotator::Describe(engine::TypeBuilder<Rotator>& b) {
    b.Field("xspeed", &Rotator::xspeed);
    b.Field("yspeed", &Rotator::yspeed);
    b.Field("zspeed", &Rotator::zspeed);
    b.Field("unscaledTime", &Rotator::unscaledTime);
}

void Rotator::OnFrame() {
    const auto dt = static_cast<float>(unscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime());
    engine::Transform& self = GetTransform();
    const base::Vec3 euler = self.LocalEulerAngles();
    // The game turns its objects about one axis at a time, where adding to the angle is the turn.
    self.SetLocalEulerAngles({euler.x + xspeed * dt, euler.y + yspeed * dt, euler.z + zspeed * dt});
}

void ParallaxGyroscope::Describe(engine::TypeBuilder<ParallaxGyroscope>& b) {
    b.Field("_speed", &ParallaxGyroscope::_speed);
    b.Field("_multyplierX", &ParallaxGyroscope::_multyplierX);
    b.Field("_multyplierY", &ParallaxGyroscope::_multyplierY);
    b.Field("_limitX", &ParallaxGyroscope::_limitX);
    b.Field("_limitY", &ParallaxGyroscope::_limitY);
    b.Field("_minAcceleration", &ParallaxGyroscope::_minAcceleration);
}

void ParallaxGyroscope::OnFirstFrame() {
    startPosition = WorldPosition(GetTransform());
    startAcceleration = engine::Acceleration::Current();
    started = true;
}

void ParallaxGyroscope::OnFrame() {
    if (!started) return;
    const base::Vec3 d = engine::Acceleration::Current() - startAcceleration;
    // The tilt is limited before it is multiplied, so the largest shift is limit times multiplier:
    // a change of 0.4 with limit 0.25 and multiplier 2 shifts by 0.5 the opposite way. The limits
    // must not be negative, as std::clamp needs its lower bound no higher than its upper.
    const base::Vec3 aim{startPosition.x - std::clamp(d.x, -_limitX, _limitX) * _multyplierX,
                         startPosition.y - std::clamp(d.y, -_limitY, _limitY) * _multyplierY, startPosition.z};
    engine::Transform& self = GetTransform();
    const base::Vec3 here = WorldPosition(self);
    // The threshold is compared with the distance still to go, so small tilt changes leave the
    // object at rest.
    if (Distance(here, aim) <= _minAcceleration) return;
    const float step = _speed * static_cast<float>(engine::Time::UnscaledDeltaTime());
    SetWorldPosition(self, here + (aim - here) * step);
}

}  // namespace Vexmoor::Components
