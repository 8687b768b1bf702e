#pragma once

#include <any>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "platform/platform.h"

namespace engine {

/// A part of the engine that takes its turn at fixed stages of each frame (input dispatch, loads,
/// tweens, layout, drawing). The application owns the systems and steps them in the order added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnInput(const std::vector<platform::InputEvent>& /*events*/) {}
    virtual void OnLoads() {}
    virtual void OnAnimate() {}
    virtual void OnLayout() {}
    virtual void OnDraw() {}
    virtual void OnEndOfFrame() {}
    /// After every component heard of it.
    virtual void OnPauseChanged(bool /*paused*/) {}
    /// Whether the very next frame has work for it (something moves, a load waits), so that the
    /// host must not rest before it.
    virtual bool Busy() const { return false; }
    /// Whether a load is under way that the player waits for (see Application::Loading).
    virtual bool Loading() const { return false; }
    virtual void OnQuit() {}
};

/// What the player's input did this frame, for code that asks rather than listens.
struct InputState {
    bool backPressed = false;  // went down this frame
    bool pointerDown = false, pointerUp = false, pointerHeld = false;
    base::Vec2 pointerPosition;  // canvas pixels, origin bottom left
    int touchCount = 0;
    /// Typed this frame, UTF-8, and the presses of the key that deletes backwards.
    std::string typedText;
    int backspaces = 0;
};

/// The running application: the world of objects, the device it runs on, the engine systems, and
/// the state that code reaches through static functions. Tests make one, step it and end it.
class Application {
public:
    explicit Application(const platform::Platform& platform);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& Current();
    static bool Exists();

    const platform::Platform& Platform() const { return device; }
    World& GetWorld() { return *world; }
    TypeRegistry& Types() { return types; }
    const InputState& Input() const { return input; }
    /// The back press of this frame, taken: whoever reads Input() after this sees none. For a
    /// dialogue over everything (a store's sheet) that answers the key in place of the game.
    bool TakeBackPress() { return std::exchange(input.backPressed, false); }

    template <typename S, typename... Args>
    S& AddSystem(Args&&... args) {
        auto system = std::make_unique<S>(std::forward<Args>(args)...);
        S& ref = *system;
        systems.push_back(std::move(system));
        return ref;
    }
    template <typename S>
    S* FindSystem() const {
        for (const auto& s : systems) {
            if (auto* found = dynamic_cast<S*>(s.get())) return found;
        }
        return nullptr;
    }

    /// Process-wide state of a kind, made on first use and ended with the application.
    template <typename T>
    T& State() {
        auto& slot = state[std::type_index(typeid(T))];
        if (!slot) slot = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
        return *static_cast<T*>(slot.get());
    }

    /// One whole frame, from input to deferred destruction.
    void Frame();
    /// The drawing system has its draw list for this frame; what the renderer does next is not
    /// part of the frame's cost.
    void MarkDrawListReady();
    /// Real seconds the last frame took from its start to its finished draw list: the game's and
    /// the engine's own work, whatever the device's renderer then spends.
    double LastFrameCost() const { return lastFrameCost; }
    /// Real seconds the host may wait for input before the next frame has work: 0 when it has
    /// some at once, infinity when only input can bring any. Components and animators that look
    /// at something each frame are not counted: what they change on screen keeps the frames
    /// coming, and a host that rests still runs a frame now and then for the rest.
    double IdleSeconds() const;
    bool QuitRequested() const { return quitRequested; }
    void RequestQuit() { quitRequested = true; }
    bool Paused() const { return paused; }
    /// Tells every component that the application goes to the background or comes back. Going to
    /// the background returns once the files written on the way are on disk.
    void SetPaused(bool value);
    /// The application ends: every component hears of it once, then everything is destroyed. The
    /// files written on the way are on disk when it returns.
    void Shutdown();
    /// Returns once the files handed over to be written are on disk, each writer told how it went.
    void FinishWrites();

    int ScreenWidth() const;
    int ScreenHeight() const;

    /// While the game loads behind a screen that only shows progress (set by whoever loads, or a
    /// system's load in flight): the host runs frames back to back rather than at the frame rate,
    /// so that the player waits for the loading and not for the display.
    bool Loading() const;
    void SetLoading(bool value) { loading = value; }

    /// The frames a second the host aims at; 0 or below leaves it to the host (60 on the desktop).
    int TargetFrameRate() const { return targetFrameRate; }
    void SetTargetFrameRate(int value) { targetFrameRate = value; }

private:
    void HandleInput(const std::vector<platform::InputEvent>& events);

    platform::Platform device;
    int targetFrameRate = -1;
    bool loading = false;
    TypeRegistry types;
    std::unique_ptr<World> world;
    std::vector<std::unique_ptr<EngineSystem>> systems;
    std::map<std::type_index, std::shared_ptr<void>> state;
    InputState input;
    std::vector<platform::InputEvent> events;
    double lastClock = -1;
    std::chrono::steady_clock::time_point frameBegan;
    double lastFrameCost = 0;
    bool drawListMarked = false;
    bool quitRequested = false;
    bool paused = false;
    bool shutDown = false;
    Application* previous = nullptr;
};

/// The running application's file system.
platform::IFileSystem& Files();
/// The game runs inside the authoring tool.
bool InEditor();
/// A developer build or the authoring tool: where the debug-only tools, logs and cheats show.
bool IsDeveloperBuildOrEditor();

}  // namespace engine
