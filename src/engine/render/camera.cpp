/*
 * Keeps the enabled cameras in the application's state, in the order they were enabled, and
 * derives the main camera from that list and the view's size from the screen.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/application.h"

namespace engine {
namespace {
struct EnabledCameras {
    std::vector<Camera*> list;
};
}  // namespace

Camera* Camera::Main() {
    if (!Application::Exists()) return nullptr;
    const auto& list = Application::Current().State<EnabledCameras>().list;
    // With A then B enabled, A is main; disabling A makes B main, and enabling A again puts it
    // behind B.
    return list.empty() ? nullptr : list.front();
}

void Camera::OnEnabled() { Application::Current().State<EnabledCameras>().list.push_back(this); }

void Camera::OnDisabled() { std::erase(Application::Current().State<EnabledCameras>().list, this); }

int Camera::PixelWidth() const { return Application::Current().ScreenWidth(); }
int Camera::PixelHeight() const { return Application::Current().ScreenHeight(); }
float Camera::Aspect() const {
    // 1920 by 1080 gives about 1.78; a zero height gives 1 instead of dividing by it.
    return PixelHeight() > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()) : 1.0f;
}

void Camera::Describe(TypeBuilder<Camera>& b) {
    b.Field("orthographicSize", &Camera::orthographicSize);
    b.Field("orthographic", &Camera::orthographic);
    b.Field("fieldOfView", &Camera::fieldOfView);
    b.Field("backgroundColor", &Camera::backgroundColor);
}

}  // namespace engine
