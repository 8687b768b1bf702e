#pragma once

namespace Vexmoor::Utils {

/// Classifies the device by the size of its screen.
class ScreenUtility {
public:
    /// A diagonal above this many inches is a tablet's.
    static constexpr float TABLET_DIAGONAL = 7.0f;

    /// From the screen's pixels and its dots per inch.
    static float DeviceDiagonalSizeInInches();
    static bool IsTablet();
};

}  // namespace Vexmoor::Utils
