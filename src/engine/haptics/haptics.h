#pragma once

namespace engine {

/// Short vibrations through the device, with one switch for all of them (on by default).
class Haptics {
public:
    static void LightTap();
    static void Success();
    static void SetEnabled(bool enabled);
    static bool Enabled();
};

}  // namespace engine
