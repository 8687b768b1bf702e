/*
 * Reads the platform's motion sensor, giving zero when no application runs or it has no sensor.
 */
#include "engine/core/acceleration.h"

#include "engine/core/application.h"

namespace engine {

base::Vec3 Acceleration::Current() {
    if (!Application::Exists()) return {};
    platform::IMotionSensor* sensor = Application::Current().Platform().motion;
    return sensor != nullptr ? sensor->Acceleration() : base::Vec3{};
}

}  // namespace engine
