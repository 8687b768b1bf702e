/*
 * Owns the world, the engine systems and the shared state, and makes itself the application that
 * static code reaches through Current. Each Frame advances time, takes in input, then alternates
 * world calls and system stages in a fixed order, with destruction last. Shutdown runs once, tells
 * the world and the systems, finishes file writes and destroys the objects; the destructor calls
 * it too.
 */
#include "engine/core/application.h"

#include <stdexcept>
#include <variant>

#include "base/log.h"
#include "base/text.h"

namespace engine {
namespace {
Application* currentApplication = nullptr;
}

Application::Application(const platform::Platform& platform) : device(platform) {
    // Applications may nest, and the destructor puts the earlier one back, so they must end in the
    // reverse order of their making.
    previous = currentApplication;
    currentApplication = this;
    world = std::make_unique<World>();
    // Read here so that the first frame's step is the time since construction and not the whole
    // clock reading. With no clock both readings are 0 and no time passes.
    lastClock = device.clock ? device.clock->MonotonicSeconds() : 0;
}

Application::~Application() {
    // The order matters: objects go while the systems still exist, state outlasts both because
    // sources still use it when they are disabled, and Current must work until all of that is
    // done.
    Shutdown();
    systems.clear();
    world.reset();
    state.clear();
    currentApplication = previous;
}

Application& Application::Current() {
    // Reached only from engine code and the game's: calling it with no game running is a fault.
    if (currentApplication == nullptr) throw std::logic_error("no application is running");
    return *currentApplication;
}
bool Application::Exists() { return currentApplication != nullptr; }

platform::IFileSystem& Files() { return *Application::Current().Platform().files; }

bool InEditor() { return Application::Current().Platform().inEditor; }

bool IsDeveloperBuildOrEditor() {
    const platform::Platform& p = Application::Current().Platform();
    return p.inEditor || (p.device != nullptr && p.device->IsDebugBuild());
}

int Application::ScreenWidth() const { return device.renderer ? device.renderer->Width() : 1080; }
int Application::ScreenHeight() const { return device.renderer ? device.renderer->Height() : 1920; }

void Application::SetPaused(bool value) {
    // Repeated reports of the same state are dropped, so components and systems hear only of
    // changes.
    if (paused == value) return;
    paused = value;
    world->BroadcastPause(value);
    for (auto& s : systems) s->OnPauseChanged(value);
    // A phone may end a backgrounded game without another word: what was written on the way is on disk.
    if (value) FinishWrites();
}

void Application::FinishWrites() {
    if (device.files) device.files->FinishWrites();
}

void Application::HandleInput(const std::vector<platform::InputEvent>& batch) {
    // Only what belongs to a single frame is reset; the held flag, touch count and pointer
    // position carry over from frame to frame.
    input.backPressed = false;
    input.pointerDown = false;
    input.pointerUp = false;
    input.typedText.clear();
    input.backspaces = 0;
    for (const auto& event : batch) {
        if (const auto* key = std::get_if<platform::KeyEvent>(&event)) {
            if (key->key == platform::KeyEvent::Key::Back && key->down) input.backPressed = true;
            if (key->key == platform::KeyEvent::Key::Backspace && key->down) ++input.backspaces;
        } else if (const auto* typed = std::get_if<platform::TextEvent>(&event)) {
            base::AppendUtf8(input.typedText, typed->letter);
        } else if (const auto* pointer = std::get_if<platform::PointerEvent>(&event)) {
            const float height = static_cast<float>(ScreenHeight());
            // Events measure from the top and the canvas from the bottom: on a height of 1920, y
            // 100 becomes 1820.
            input.pointerPosition = {pointer->position.x, height - pointer->position.y};
            if (pointer->phase == platform::PointerEvent::Phase::Down) {
                input.pointerDown = true;
                input.pointerHeld = true;
                ++input.touchCount;
            } else if (pointer->phase == platform::PointerEvent::Phase::Up ||
                       pointer->phase == platform::PointerEvent::Phase::Cancel) {
                input.pointerUp = true;
                // Kept from going below 0 if an up arrives without its down. With two fingers down
                // and one lifted, pointerUp is set while pointerHeld stays true.
                input.touchCount = std::max(0, input.touchCount - 1);
                input.pointerHeld = input.touchCount > 0;
            }
        } else if (const auto* pause = std::get_if<platform::PauseEvent>(&event)) {
            SetPaused(pause->paused);
        } else if (std::holds_alternative<platform::QuitEvent>(event)) {
            quitRequested = true;
        }
    }
}

void Application::Frame() {
    if (shutDown) return;
    frameBegan = std::chrono::steady_clock::now();
    drawListMarked = false;
    const double now = device.clock ? device.clock->MonotonicSeconds() : 0;
    world->AdvanceTime(now - lastClock);
    lastClock = now;

    events.clear();
    if (device.input) device.input->PollEvents(events);
    // Runs before the systems' OnInput, so that they find Input() already up to date for this
    // frame.
    HandleInput(events);
    for (auto& s : systems) s->OnInput(events);
    if (device.files) device.files->DeliverWritten();
    for (auto& s : systems) s->OnLoads();
    world->RunFirstFrameCalls();
    world->RunFixedSteps();
    world->RunFrameCalls();
    world->RunInvokesAndRoutines();
    for (auto& s : systems) s->OnAnimate();
    world->RunLateCalls();
    for (auto& s : systems) s->OnLayout();
    for (auto& s : systems) s->OnDraw();
    // A system may have marked the list while drawing; if none did, the frame's cost is measured
    // here, after all drawing.
    if (!drawListMarked) MarkDrawListReady();
    world->RunEndOfFrameRoutines();
    for (auto& s : systems) s->OnEndOfFrame();
    world->FlushDestroyed();
}

void Application::MarkDrawListReady() {
    drawListMarked = true;
    lastFrameCost = std::chrono::duration<double>(std::chrono::steady_clock::now() - frameBegan).count();
}

double Application::IdleSeconds() const {
    for (const auto& s : systems) {
        // One busy system is enough to rule out any rest; otherwise the world's next due time
        // decides.
        if (s->Busy()) return 0;
    }
    return world->SecondsUntilDue();
}

bool Application::Loading() const {
    if (loading) return true;
    for (const auto& s : systems) {
        if (s->Loading()) return true;
    }
    return false;
}

void Application::Shutdown() {
    if (shutDown) return;
    // Set before anyone is told, so that a call made from a quit handler, or later by the
    // destructor, returns at once.
    shutDown = true;
    world->BroadcastQuit();
    for (auto& s : systems) s->OnQuit();
    // Before the objects go, so that those that wrote still hear how it went.
    FinishWrites();
    world->DestroyAll();
    // Again, for files that objects wrote while being destroyed.
    FinishWrites();
}

}  // namespace engine
