/*
 * Answers questions about the screen by asking the current Application or its platform device on
 * each call, keeping no copy of its own.
 */
#include "engine/ui/screen.h"

#include "engine/core/application.h"

namespace engine {

int Screen::Width() { return Application::Current().ScreenWidth(); }
int Screen::Height() { return Application::Current().ScreenHeight(); }

float Screen::Dpi() {
    platform::IDevice* device = Application::Current().Platform().device;
    const float dpi = device ? device->ScreenDpi() : 0;
    return dpi > 0 ? dpi : 160;
}

base::Rect Screen::SafeArea() {
    platform::IDevice* device = Application::Current().Platform().device;
    const base::Rect full{0, 0, static_cast<float>(Width()), static_cast<float>(Height())};
    if (device == nullptr) return full;
    const base::Rect area = device->SafeArea();
    // An area without positive width and height counts as not reported.
    return area.width > 0 && area.height > 0 ? area : full;
}

}  // namespace engine
