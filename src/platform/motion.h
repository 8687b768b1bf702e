#pragma once

#include "base/math.h"

namespace platform {

/// The device's accelerometer.
class IMotionSensor {
public:
    virtual ~IMotionSensor() = default;
    /// In units of the earth's gravity, in the screen's axes: x to the right, y up, z out of the
    /// screen towards the player. A phone lying flat reads about (0, 0, −1).
    virtual base::Vec3 Acceleration() = 0;
};

}  // namespace platform
