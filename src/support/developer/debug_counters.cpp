/*
 * Two on-screen counters that refresh on a countdown of unscaled time, so slowing or freezing the
 * game's clock does not slow them. The text is rebuilt only when the countdown runs out, not on
 * each frame.
 */
#include "support/developer/debug_counters.h"

#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/core/time.h"

namespace Vexmoor::Debuging {

void DebugMemoryCounter::Describe(engine::TypeBuilder<DebugMemoryCounter>& b) {
    b.Base<UI::UniversalText>();
    b.Field("updateTimer", &DebugMemoryCounter::updateTimer);
}

void DebugMemoryCounter::OnFrame() {
    updateTimer -= static_cast<float>(engine::Time::UnscaledDeltaTime());
    if (updateTimer >= 0) return;
    platform::IDevice* device = engine::Application::Current().Platform().device;
    const std::int64_t bytes = device ? device->ReservedMemoryBytes() : 0;
    // A megabyte is 1,000,000 bytes here and the rest is dropped: 157,900,000 bytes show as "MB
    // 157". Without a device it reads "MB 0".
    SetText("MB " + std::to_string(bytes / 1000000));
    updateTimer = 1;
}

void DebugFPSCounter::Describe(engine::TypeBuilder<DebugFPSCounter>& b) {
    b.Base<UI::UniversalText>();
    b.Field("updateInterval", &DebugFPSCounter::updateInterval);
}

void DebugFPSCounter::OnFirstFrame() {
    timeleft = updateInterval;
}

void DebugFPSCounter::OnFrame() {
    const auto duration = static_cast<float>(engine::Time::UnscaledDeltaTime());
    // A frame of no length has no rate to count.
    if (duration <= 0) return;
    timeleft -= duration;
    accum += 1.0f / duration;
    frames += 1;
    if (timeleft > 0) return;
    // This is the mean of the rates, not frames over time: frames of 0.01 and 0.04 seconds give
    // (100 + 25) / 2 = 62.50, not 2 / 0.05 = 40.
    SetText(fmt::format("FPS {:.2f}", accum / frames));
    accum = 0;
    frames = 0;
    timeleft = updateInterval;
}

}  // namespace Vexmoor::Debuging
