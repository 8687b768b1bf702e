#pragma once

#include "ui/widgets/universal_text.h"

namespace Vexmoor::Debuging {

/// Shows the memory the application holds, in megabytes, once a second of real time.
class DebugMemoryCounter : public UI::UniversalText {
public:
    /// Real seconds to the next refresh.
    float updateTimer = 0;

    void OnFrame() override;
    static void Describe(engine::TypeBuilder<DebugMemoryCounter>& b);
};

/// Shows the mean of the frame rates of each interval's frames, on real time.
class DebugFPSCounter : public UI::UniversalText {
public:
    /// Real seconds between refreshes.
    float updateInterval = 0.5f;

    void OnFirstFrame() override;
    void OnFrame() override;
    static void Describe(engine::TypeBuilder<DebugFPSCounter>& b);

private:
    float accum = 0;
    float frames = 0;
    float timeleft = 0;
};

}  // namespace Vexmoor::Debuging
