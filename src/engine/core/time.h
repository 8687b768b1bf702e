#pragma once

#include <cstdint>

namespace engine {

/// The frame's clocks. Scaled time follows the time scale; real time does not.
class Time {
public:
    static double DeltaTime();          // scaled seconds of the last frame
    static double UnscaledDeltaTime();  // real seconds of the last frame
    static double TimeSinceStart();     // scaled seconds since the application started
    static double RealtimeSinceStartup();
    static double TimeScale();
    static void SetTimeScale(double scale);
    static std::int64_t FrameCount();
    /// Wall clock, milliseconds since 1970-01-01 00:00 UTC, from the device.
    static std::int64_t UtcNowMillis();
    /// Minutes to add to UTC for local time now.
    static int UtcOffsetMinutes();
};

struct TimeState {
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double scaledTime = 0;
    double realTime = 0;
    double timeScale = 1;
    double fixedDeltaTime = 0.02;
    double fixedAccumulator = 0;
    std::int64_t frameCount = 0;
    /// A frame longer than this counts as this long: a debugger stop is not a jump in the game.
    double maximumDeltaTime = 0.25;
};

}  // namespace engine
