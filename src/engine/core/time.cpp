/*
 * Gives static access to the current World's clock state and the device's wall clock. The frame
 * values need a World, and the UTC ones a running Application, as neither is checked here.
 */
#include "engine/core/time.h"

#include "engine/core/application.h"
#include "engine/core/world.h"

namespace engine {

double Time::DeltaTime() { return World::Current().time.deltaTime; }
double Time::UnscaledDeltaTime() { return World::Current().time.unscaledDeltaTime; }
double Time::TimeSinceStart() { return World::Current().time.scaledTime; }
double Time::RealtimeSinceStartup() { return World::Current().time.realTime; }
double Time::TimeScale() { return World::Current().time.timeScale; }
// A negative scale becomes 0, so a call here can't make scaled time run backwards.
void Time::SetTimeScale(double scale) { World::Current().time.timeScale = scale < 0 ? 0 : scale; }
std::int64_t Time::FrameCount() { return World::Current().time.frameCount; }
std::int64_t Time::UtcNowMillis() { return Application::Current().Platform().clock->WallClockMillis(); }
int Time::UtcOffsetMinutes() {
    auto* clock = Application::Current().Platform().clock;
    return clock->UtcOffsetMinutes(clock->WallClockMillis());
}

}  // namespace engine
