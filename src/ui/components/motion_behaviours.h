#pragma once

#include "engine/core/object.h"

namespace Vexmoor::Components {

/// Stands where one object stands, and turns towards another's heading when it strays too far.
class FollowRotationToTarget : public engine::Component {
public:
    engine::Ref<engine::Transform> targetPosition;
    engine::Ref<engine::Transform> targetRotation;
    float angleSnap = 30;  // degrees
    float speed = 5;

    void OnFrame() override;
    static void Describe(engine::TypeBuilder<FollowRotationToTarget>& b);
};

/// Follows another object on the chosen axes, at once or easing towards it.
class FollowTarget : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    float lerpTime = 0;  // seconds; 0 or less jumps
    bool unscaledTime = false;
    bool FollowX = true;
    bool FollowY = true;
    bool FollowZ = true;

    void OnFrame() override;
    static void Describe(engine::TypeBuilder<FollowTarget>& b);
};

/// Turns its object steadily about its own axes.
class Rotator : public engine::Component {
public:
    float xspeed = 0, yspeed = 0, zspeed = 0;  // degrees a second
    bool unscaledTime = false;

    void OnFrame() override;
    static void Describe(engine::TypeBuilder<Rotator>& b);
};

/// Slides its object a little against the device's tilt, for depth behind the board.
class ParallaxGyroscope : public engine::Component {
public:
    float _speed = 0.5F;
    float _multyplierX = 1;
    float _multyplierY = 1;
    float _limitX = 0.25F;
    float _limitY = 0.25F;
    float _minAcceleration = 0.1F;

    void OnFirstFrame() override;
    void OnFrame() override;
    static void Describe(engine::TypeBuilder<ParallaxGyroscope>& b);

private:
    base::Vec3 startPosition;
    base::Vec3 startAcceleration;
    bool started = false;
};

}  // namespace Vexmoor::Components
