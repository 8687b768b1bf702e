#pragma once

#include "base/math.h"

namespace engine {

/// Facts about the screen for the UI: pixels, density and the part no notch or bar covers.
class Screen {
public:
    static int Width();
    static int Height();
    /// Dots per inch; 160 when the device does not say.
    static float Dpi();
    /// In pixels, origin at the bottom left; the whole screen when the device does not say.
    static base::Rect SafeArea();
};

}  // namespace engine
