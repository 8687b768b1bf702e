#pragma once

#include <functional>

#include "platform/motion.h"

namespace desktop {

/// The desktop has no accelerometer. In a developer build the arrow keys stand in for tilting
/// the device: each held arrow tips it a third of gravity that way.
class KeyTilt : public platform::IMotionSensor {
public:
    enum class Arrow { Left, Right, Up, Down };
    /// Whether an arrow is held now; by default the keyboard's own state.
    using Held = std::function<bool(Arrow)>;

    KeyTilt();
    explicit KeyTilt(Held held) : held(std::move(held)) {}

    base::Vec3 Acceleration() override;

private:
    Held held;
};

}  // namespace desktop
