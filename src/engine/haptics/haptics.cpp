/*
 * Both kinds of pulse pass one switch kept in the current application's state, and a platform that
 * offers no device lets them go by without an error.
 */
#include "engine/haptics/haptics.h"

#include "engine/core/application.h"

namespace engine {
namespace {

struct HapticsState {
    bool enabled = true;
};

void Pulse(bool success) {
    Application& app = Application::Current();
    // While the switch is off, the device isn't even looked up.
    if (!app.State<HapticsState>().enabled) return;
    if (platform::IDevice* device = app.Platform().device) device->Haptic(success);
}

}  // namespace

void Haptics::LightTap() { Pulse(false); }
void Haptics::Success() { Pulse(true); }
void Haptics::SetEnabled(bool enabled) { Application::Current().State<HapticsState>().enabled = enabled; }
bool Haptics::Enabled() { return Application::Current().State<HapticsState>().enabled; }

}  // namespace engine
