/*
 * Measures the screen's diagonal from pixels and density: 1080 by 1920 at 480 dpi is 2.25 by 4
 * inches, about 4.59 across, so not a tablet.
 */
#include "framework/utils/screen_utility.h"

#include <cmath>

#include "engine/ui/screen.h"

namespace Vexmoor::Utils {

float ScreenUtility::DeviceDiagonalSizeInInches() {
    const float dpi = engine::Screen::Dpi();
    const float width = static_cast<float>(engine::Screen::Width()) / dpi;
    const float height = static_cast<float>(engine::Screen::Height()) / dpi;
    return std::sqrt(width * width + height * height);
}

bool ScreenUtility::IsTablet() { return DeviceDiagonalSizeInInches() > TABLET_DIAGONAL; }

}  // namespace Vexmoor::Utils
