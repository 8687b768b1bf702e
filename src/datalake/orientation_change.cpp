/*
 * Polls the screen size about twenty times a second and reports a change through the callback
 * first and then the event. The first frame records a baseline and starts the polling routine,
 * which runs until the component is destroyed.
 */
#include "datalake/orientation_change.h"

#include "engine/core/application.h"

namespace VexmoorDL {

void OrientationChange::Describe(engine::TypeBuilder<OrientationChange>& b) { b.Info(); }

void OrientationChange::Init(std::function<void()> onChangeCallback) { callback = std::move(onChangeCallback); }

void OrientationChange::Record(base::Vec2& size, Orientation& facing) const {
    const auto& app = engine::Application::Current();
    // 1080 by 1920 is Portrait, 1920 by 1080 Landscape, and a square screen Unknown.
    size = {static_cast<float>(app.ScreenWidth()), static_cast<float>(app.ScreenHeight())};
    // The device's facing is the screen's shape here: a window has no sensor.
    facing = size.x == size.y ? Orientation::Unknown : size.y > size.x ? Orientation::Portrait : Orientation::Landscape;
}

void OrientationChange::OnFirstFrame() {
    // Recorded before watching starts, so the initial size is not reported as a change.
    Record(resolution, orientation);
    StartRoutine(Watch());
}

engine::Routine OrientationChange::Watch() {
    while (running) {
        co_await engine::WaitSeconds{0.05};
        // Checked again because the component may have been destroyed during the wait.
        if (!running) co_return;
        base::Vec2 size;
        Orientation facing;
        Record(size, facing);
        if (size == resolution && facing == orientation) continue;
        // Stored before anyone is told, so a listener that asks for CurrentOrientation gets the
        // new value.
        resolution = size;
        orientation = facing;
        if (callback) callback();
        onChange.Raise();
    }
}

void OrientationChange::OnDestroyed() {
    callback = nullptr;
    running = false;
}

}  // namespace VexmoorDL
