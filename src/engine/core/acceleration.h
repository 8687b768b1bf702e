#pragma once

#include "base/math.h"

namespace engine {

/// The device's acceleration, read through the platform.
class Acceleration {
public:
    /// In units of gravity, screen axes; zero on a device without an accelerometer.
    static base::Vec3 Current();
};

}  // namespace engine
