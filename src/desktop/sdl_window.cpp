/*
 * Opens the game's window through SDL2, draws its triangles, captures pictures and turns system
 * events into the engine's input events. Triangles are recorded between BeginFrame and EndFrame as
 * well as drawn, and EndFrame swaps the recording into `last`, from which PresentLast and Capture
 * can draw it again. PollEvents translates SDL's queue and then adds a quit event if a signal has
 * arrived, since the signal handler itself only stores a number. Textures and the canvas belong to
 * the renderer and must be released before it.
 */
#include "desktop/sdl_window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "base/log.h"
#include "base/text.h"

namespace desktop {

namespace {

// Draw passes the colour field of the vertices to SDL by pointer cast, without converting it, so
// the two layouts must agree byte for byte.
static_assert(std::endian::native == std::endian::little,
              "Vertex colours (0xAABBGGRR) are read as SDL_Color, which is bytes R, G, B, A");
static_assert(sizeof(SDL_Color) == sizeof(std::uint32_t));

/// The number of a SIGINT or SIGTERM that no poll has taken yet, or 0; a lock-free atomic is safe
/// to touch in a handler.
std::atomic<int> quitSignalled{0};
static_assert(std::atomic<int>::is_always_lock_free);
// Both are filled by the first InstallQuitSignals and put back by the last RestoreQuitSignals.
struct sigaction previousInterrupt {};
struct sigaction previousTerminate {};

// Very little is allowed inside a signal handler, so it only stores the number. A second signal
// before the next poll replaces the first.
void OnQuitSignal(int signal) { quitSignalled.store(signal); }

/// Open windows, and a tool that holds the signals for good; the system's handlers come back when
/// the last one lets go. Main thread only.
int quitSignalHolders = 0;

void InstallQuitSignals() {
    // Only the first holder installs. A second installation would save this file's own handler as
    // the previous one, and the original could not be restored.
    if (quitSignalHolders++ > 0)
        return;
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // System calls interrupted by the signal are restarted where the system can do so, rather than
    // failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &previousInterrupt);
    sigaction(SIGTERM, &action, &previousTerminate);
}

void RestoreQuitSignals() {
    // A release without a holder is ignored, so the count cannot drop below zero.
    if (quitSignalHolders == 0 || --quitSignalHolders > 0)
        return;
    sigaction(SIGINT, &previousInterrupt, nullptr);
    sigaction(SIGTERM, &previousTerminate, nullptr);
}

// Takes effect when a window is created, so it has to be called before SDL_CreateWindow.
void SetGlSamples(int samples) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

// The result is an index for SDL_CreateRenderer. There -1 would mean any suitable driver, so
// Create tests for it before asking for OpenGL by index.
int RenderDriverIndex(const char* name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0)
            return i;
    }
    return -1;
}

/// A portrait window of 9 by 16 that fits inside the display's usable area with room to spare.
SDL_Point FitPortrait() {
    SDL_Rect usable{0, 0, 1080, 1920};
    // SDL may have no answer or an empty one; a full HD portrait screen is assumed then.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        usable = {0, 0, 1080, 1920};
    // A usable area of 1920x1080 gives a height of 972 and a width of 546. In a narrow one of
    // 500x1000 the first try is 506x900, wider than the limit of 450, so the width leads and the
    // window becomes 450x800.
    int height = usable.h * 9 / 10;
    int width = height * 9 / 16;
    if (width > usable.w * 9 / 10) {
        width = usable.w * 9 / 10;
        height = width * 16 / 9;
    }
    return {std::max(width, 1), std::max(height, 1)};
}

/// SDL falls back to drivers that show nothing when no display answers; a player's window must
/// not quietly become one, unless SDL_VIDEODRIVER asked for it.
bool IsInvisibleFallback(const char* driver) {
    // A driver named by the user is accepted even if it shows nothing.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!driver || (asked && asked[0]))
        return false;
    const std::string_view name(driver);
    return name == "offscreen" || name == "dummy" || name == "evdev";
}

std::uint8_t ToByte(float channel) {
    // Adding a half rounds to the nearest value: 0.5 becomes 128 and 1.0 stays 255. Channels
    // outside 0 to 1 are clamped first.
    return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}


// Keycodes follow the keyboard layout, so W means the key that types w, wherever it sits. Escape
// is not listed because Translate turns it into Back before coming here.
platform::KeyEvent::Key NamedKey(SDL_Keycode key) {
    using Key = platform::KeyEvent::Key;
    switch (key) {
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_w: return Key::W;
    case SDLK_a: return Key::A;
    case SDLK_s: return Key::S;
    case SDLK_d: return Key::D;
    case SDLK_f: return Key::F;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_LALT: return Key::LeftAlt;
    default: return Key::Other;
    }
}

/// Left 0, right 1, middle 2, as the engine counts them; −1 for the others.
int MouseButton(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

}  // namespace

void SdlWindow::TextureDestroyer::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
void SdlWindow::RendererDestroyer::operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
void SdlWindow::WindowDestroyer::operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }

// The hints come first because SDL picks its video driver during initialisation. Each failure
// returns a null window with a message for the user, and whatever was already started is released
// on the way out.
WindowResult SdlWindow::Create(const WindowOptions& options) {
    // A hint outlives the window; a headless window earlier in the process must not choose this one's driver.
    if (options.headless)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    // SDL would otherwise install its own handlers for SIGINT and SIGTERM; InstallQuitSignals
    // takes care of those here.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Touches and the mouse arrive separately; neither should pretend to be the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // SDL leaves batching off by default when a particular render driver is requested, as the
    // OpenGL attempt below does.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // With no display named at all, say so before a windowing library prints its own complaint.
    const auto named = [](const char* variable) {
        const char* value = std::getenv(variable);
        return value != nullptr && value[0] != '\0';
    };
    if (!options.headless && !named("SDL_VIDEODRIVER") && !named("DISPLAY") && !named("WAYLAND_DISPLAY"))
        return {nullptr, "No display: cannot open a window (neither DISPLAY nor WAYLAND_DISPLAY is set)"};
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return {nullptr, std::string("No display: cannot open a window (SDL: ") + SDL_GetError() + ")"};
    if (!options.headless && IsInvisibleFallback(SDL_GetCurrentVideoDriver())) {
        // No SdlWindow exists yet whose destructor would do this, so the initialisation is undone
        // by hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return {nullptr, "No display: cannot open a window (SDL: no X11 or Wayland display was found)"};
    }

    // From here on the destructor shuts the video subsystem down, so a failing path only has to
    // drop `self`.
    std::unique_ptr<SdlWindow> self(new SdlWindow());
    self->drawsOnlyForCapture = options.headless;
    const SDL_Point size = options.width > 0 && options.height > 0 ? SDL_Point{options.width, options.height}
                                                                   : FitPortrait();
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI |
                         (options.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    const auto makeWindow = [&] {
        self->window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                            size.x, size.y, flags));
        return self->window != nullptr;
    };
    // Nobody watches a headless window, so its frames do not wait for a display.
    const Uint32 present = options.headless ? 0 : SDL_RENDERER_PRESENTVSYNC;

    // Plain OpenGL, not multisampled: the game's pictures look the same without it (its rounded
    // shapes come antialiased from their art), and a driver that renders in software pays for
    // multisampling with several buffers the size of the window and a slower start. The
    // software renderer is the last resort.
    const int openGl = RenderDriverIndex("opengl");
    if (openGl >= 0) {
        SetGlSamples(0);
        if (makeWindow()) {
            // If OpenGL gives no renderer, the window made for it is dropped too, and the next
            // attempt starts with a fresh one.
            self->renderer.reset(SDL_CreateRenderer(self->window.get(), openGl, SDL_RENDERER_ACCELERATED | present));
            if (!self->renderer)
                self->window.reset();
        }
    }
    if (!self->renderer) {
        SetGlSamples(0);
        if (!makeWindow()) {
            // The message is copied before `self` is torn down, because the cleanup calls into SDL
            // and may change its error text.
            const std::string error = std::string("No display: cannot open a window (SDL: ") + SDL_GetError() + ")";
            self.reset();
            return {nullptr, error};
        }
        // Index -1 lets SDL choose the first driver that supports the flags.
        self->renderer.reset(SDL_CreateRenderer(self->window.get(), -1, present));
    }
    if (!self->renderer) {
        const std::string error = std::string("No renderer for the window (SDL: ") + SDL_GetError() + ")";
        self.reset();
        return {nullptr, error};
    }
    if (self->RendererName() != "opengl")
        base::Log::Warning("Drawing with SDL's {} renderer: edges may look jagged", self->RendererName());
    // Triangles without a texture blend by the renderer's mode; textured ones use the mode set in
    // CreateTexture.
    SDL_SetRenderDrawBlendMode(self->renderer.get(), SDL_BLENDMODE_BLEND);
    self->headless = options.headless;
    self->UpdateDrawableSize();
    // The size at creation is kept apart from the drawable size, which changes later;
    // CaptureCanvas compares the two.
    self->surfaceWidth = self->drawableWidth;
    self->surfaceHeight = self->drawableHeight;
    // Comes after the last step that can fail. The destructor gives the signals back only if a
    // renderer exists, so installing and restoring stay paired.
    InstallQuitSignals();
    return {std::move(self), {}};
}

void SdlWindow::WaitForDisplay(bool wait) {
    // SDL is called only when the setting changes, and a headless window is left without waiting.
    if (headless || wait == waitsForDisplay || !renderer) return;
    waitsForDisplay = wait;
    SDL_RenderSetVSync(renderer.get(), wait ? 1 : 0);
}

SdlWindow::~SdlWindow() {
    // Read before the renderer is released, since it tells whether Create got as far as installing
    // the signal handlers.
    const bool opened = renderer != nullptr;
    // Destroying a renderer also destroys its textures, so these must go first or they would be
    // freed twice. The renderer in turn goes before its window.
    textures.clear();
    canvas.reset();
    renderer.reset();
    window.reset();
    if (opened)
        RestoreQuitSignals();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string SdlWindow::RendererName() const {
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer.get(), &info) != 0)
        return {};
    return info.name;
}

float SdlWindow::Dpi() const {
    float dpi = 0;
    const int display = window ? SDL_GetWindowDisplayIndex(window.get()) : 0;
    // This is the diagonal density. A window without a display index asks about the first display,
    // and 96 is used when SDL has no figure.
    if (SDL_GetDisplayDPI(std::max(display, 0), &dpi, nullptr, nullptr) != 0 || dpi <= 0)
        return 96;
    return dpi;
}

void SdlWindow::UpdateDrawableSize() {
    // The renderer's output is measured in pixels and can exceed the window's size on a
    // high-density display; the window's size is only the fallback.
    if (SDL_GetRendererOutputSize(renderer.get(), &drawableWidth, &drawableHeight) != 0)
        SDL_GetWindowSize(window.get(), &drawableWidth, &drawableHeight);
}

void SdlWindow::Resize(int width, int height) {
    SDL_SetWindowSize(window.get(), std::max(width, 1), std::max(height, 1));
    // Refreshed at once, so that code running before the next poll already sees the new size.
    UpdateDrawableSize();
}

// Returns 0 on failure, the same value that Draw takes as no texture. With an empty `rgba` the
// pixels are left for a later UpdateTexture.
platform::TextureId SdlWindow::CreateTexture(int width, int height, std::span<const std::uint8_t> rgba, bool smooth) {
    if (width <= 0 || height <= 0)
        return 0;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        base::Log::Error("Cannot make a texture of {}x{}: {}", width, height, SDL_GetError());
        return 0;
    }
    const platform::TextureId id = nextTexture++;
    textures.emplace(id, texture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    if (!rgba.empty())
        UpdateTexture(id, 0, 0, width, height, rgba);
    return id;
}

void SdlWindow::UpdateTexture(platform::TextureId id, int x, int y, int width, int height,
                              std::span<const std::uint8_t> rgba) {
    const auto it = textures.find(id);
    if (it == textures.end() || width <= 0 || height <= 0)
        return;
    // SDL receives only a pointer and a row length, so the amount of data is checked here. An area
    // of 16x16 needs 1024 bytes; widening before the multiplication keeps large sizes from
    // overflowing an int.
    if (rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        base::Log::Error("Texture update of {}x{} given only {} bytes", width, height, rgba.size());
        return;
    }
    const SDL_Rect area{x, y, width, height};
    if (SDL_UpdateTexture(it->second.get(), &area, rgba.data(), width * 4) != 0)
        base::Log::Error("Cannot update a texture: {}", SDL_GetError());
}

// A recorded frame may still name this id. Draw then skips the command, and because ids count
// upwards, a replay does not pick up a newer texture by mistake.
void SdlWindow::DestroyTexture(platform::TextureId id) { textures.erase(id); }

void SdlWindow::Clear(base::Color color) {
    SDL_RenderSetClipRect(renderer.get(), nullptr);
    SDL_SetRenderDrawColor(renderer.get(), ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    SDL_RenderClear(renderer.get());
}

// Clearing the vectors keeps their memory, and as EndFrame swaps two frames, both buffers are
// reused from frame to frame.
void SdlWindow::BeginFrame(base::Color clear) {
    current.clear = clear;
    current.vertices.clear();
    current.indices.clear();
    current.commands.clear();
    frameOpen = true;
    if (DrawsNow())
        Clear(clear);
}

// Indices count from the first vertex of this call, not of the frame, because Draw passes SDL a
// pointer to the command's own vertices.
void SdlWindow::DrawTriangles(platform::TextureId texture, std::span<const platform::Vertex> vertices,
                              std::span<const std::uint32_t> indices, platform::ClipRect clip) {
    if (vertices.empty() || indices.empty())
        return;
    // Built before the insertions, while the current sizes are still the starting offsets. Offsets
    // are stored rather than pointers because the vectors may move as the frame grows.
    const DrawCommand command{texture, clip, current.vertices.size(), vertices.size(), current.indices.size(),
                              indices.size()};
    current.vertices.insert(current.vertices.end(), vertices.begin(), vertices.end());
    current.indices.insert(current.indices.end(), indices.begin(), indices.end());
    current.commands.push_back(command);
    if (DrawsNow())
        Draw(current, command);
}

void SdlWindow::Draw(const Frame& frame, const DrawCommand& command) {
    SDL_Texture* texture = nullptr;
    if (command.texture != 0) {
        const auto it = textures.find(command.texture);
        // The texture was destroyed after the command was recorded, so the command is left out
        // instead of being drawn untextured.
        if (it == textures.end())
            return;
        texture = it->second.get();
    }
    const platform::ClipRect& clip = command.clip;
    const SDL_Rect clipRect{clip.x, clip.y, clip.width, clip.height};
    // A clip without a positive width means no clipping at all.
    SDL_RenderSetClipRect(renderer.get(), clip.width > 0 ? &clipRect : nullptr);

    // Position, colour and texture coordinates lie interleaved in one vertex, so all three
    // pointers share the same stride.
    const platform::Vertex* first = &frame.vertices[command.firstVertex];
    constexpr int stride = sizeof(platform::Vertex);
    // SDL checks every index against the vertex count, so a bad list draws nothing rather than
    // reading past the vertices.
    if (SDL_RenderGeometryRaw(renderer.get(), texture, &first->position.x, stride,
                              reinterpret_cast<const SDL_Color*>(&first->color), stride, &first->uv.x, stride,
                              static_cast<int>(command.vertexCount), &frame.indices[command.firstIndex],
                              static_cast<int>(command.indexCount), sizeof(std::uint32_t)) != 0)
        base::Log::Warning("Cannot draw triangles: {}", SDL_GetError());
}

void SdlWindow::EndFrame() {
    if (DrawsNow())
        SDL_RenderPresent(renderer.get());
    // The finished frame becomes `last`; the older one is now in `current` and stays there until
    // BeginFrame clears it.
    std::swap(current, last);
    frameOpen = false;
    hasLastFrame = true;
}

void SdlWindow::PresentLast() {
    // While a frame is open, drawing the old one would cover what has been drawn so far.
    if (!hasLastFrame || frameOpen || !DrawsNow())
        return;
    // After a present the back buffer's content cannot be relied on, so the whole frame is drawn
    // again rather than shown a second time.
    Clear(last.clear);
    for (const DrawCommand& command : last.commands)
        Draw(last, command);
    SDL_RenderPresent(renderer.get());
}

void SdlWindow::WaitForEvent(double seconds) {
    const int milliseconds = static_cast<int>(std::clamp(seconds * 1000.0, 0.0, 60000.0));
    // With a null pointer SDL only waits and leaves the event in the queue, where PollEvents finds
    // it. The wait is at most a minute, and a negative time returns at once.
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

// A null result means that the window's own surface is read. Another target is needed only for a
// headless window that has grown beyond its size at creation in width or height.
SDL_Texture* SdlWindow::CaptureCanvas() {
    if (!drawsOnlyForCapture || (drawableWidth <= surfaceWidth && drawableHeight <= surfaceHeight))
        return nullptr;
    int width = 0, height = 0;
    if (canvas && SDL_QueryTexture(canvas.get(), nullptr, nullptr, &width, &height) == 0 &&
        width == drawableWidth && height == drawableHeight)
        return canvas.get();
    // The canvas is kept between captures and made anew only when the drawable size has changed.
    // If that fails, Capture falls back to the window's surface.
    canvas.reset(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, drawableWidth,
                                   drawableHeight));
    if (!canvas)
        base::Log::Error("Cannot make a canvas of {}x{}: {}", drawableWidth, drawableHeight, SDL_GetError());
    return canvas.get();
}

std::optional<platform::Image> SdlWindow::Capture() {
    if (!hasLastFrame)
        return std::nullopt;
    SDL_Texture* target = CaptureCanvas();
    if (target != nullptr)
        SDL_SetRenderTarget(renderer.get(), target);
    // What was presented is gone from the back buffer, so the last frame is drawn again.
    Clear(last.clear);
    for (const DrawCommand& command : last.commands)
        Draw(last, command);
    platform::Image image;
    image.width = drawableWidth;
    image.height = drawableHeight;
    image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    // Must happen while the canvas is still the target. The outcome is examined only after the
    // target and any open frame have been restored, so a failed capture leaves both in order.
    const bool read = SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                                           image.width * 4) == 0;
    if (target != nullptr)
        SDL_SetRenderTarget(renderer.get(), nullptr);
    // The replay of the last frame has overwritten what the open frame had drawn, so its commands
    // up to now are drawn again.
    if (frameOpen && DrawsNow()) {
        Clear(current.clear);
        for (const DrawCommand& command : current.commands)
            Draw(current, command);
    }
    if (!read) {
        base::Log::Error("Cannot read the window's pixels: {}", SDL_GetError());
        return std::nullopt;
    }
    // A window on the screen is opaque, whatever alpha the frame left behind.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        image.rgba[i] = 255;
    return image;
}

bool SdlWindow::Screenshot(const std::string& path) {
    auto image = Capture();
    if (!image)
        return false;
    // The surface uses the image's pixels without copying them, so `image` has to outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image->rgba.data(), image->width, image->height, 32,
                                                              image->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return false;
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved)
        base::Log::Error("Cannot write the screenshot {}: {}", path, IMG_GetError());
    return saved;
}

// Mouse events come in window units while drawing uses pixels. In a window 800 units wide with
// 1600 pixels, x = 100 becomes 200.
base::Vec2 SdlWindow::WindowToPixels(float x, float y) const {
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window.get(), &windowWidth, &windowHeight);
    if (windowWidth <= 0 || windowHeight <= 0)
        return {x, y};
    return {x * static_cast<float>(drawableWidth) / static_cast<float>(windowWidth),
            y * static_cast<float>(drawableHeight) / static_cast<float>(windowHeight)};
}

// Pointer 0 is the mouse, so fingers are numbered from 1. A move or lift of a finger whose press
// was not seen gives -1, and Translate drops it.
int SdlWindow::FingerPointer(std::int64_t finger, bool down) {
    if (const auto it = fingers.find(finger); it != fingers.end())
        return it->second;
    if (!down)
        return -1;
    // The lowest number no other finger holds, so that ids stay small.
    int id = 1;
    for (bool taken = true; taken; ++id)
        taken = std::any_of(fingers.begin(), fingers.end(), [id](const auto& f) { return f.second == id; });
    // The loop counts once more after finding a free number. With 1 and 3 held it stops at 3, and
    // stepping back gives the free 2.
    --id;
    fingers.emplace(finger, id);
    return id;
}

void SdlWindow::PollEvents(std::vector<platform::InputEvent>& out) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Translate(event, out);
    // Reading and clearing in one step makes a signal produce one quit event, and a signal
    // arriving at that moment is not lost.
    if (quitSignalled.exchange(0) != 0)
        out.emplace_back(platform::QuitEvent{});
}

// Only looks: the number stays for the next PollEvents, which still reports the quit.
int SdlWindow::PendingQuitSignal() { return quitSignalled.load(); }

void SdlWindow::HoldQuitSignals() { InstallQuitSignals(); }

void SdlWindow::Translate(const SDL_Event& event, std::vector<platform::InputEvent>& out) {
    using Phase = platform::PointerEvent::Phase;
    // Several system events can mean the same pause; only a change is passed on, so minimising and
    // then entering the background sends one event.
    const auto setPaused = [&](bool value) {
        if (paused == value)
            return;
        paused = value;
        out.emplace_back(platform::PauseEvent{value});
    };
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID)
            return;
        // Pointer 0 goes down with the first button and up with the last. Left down, right down,
        // left up, right up gives one Down and one Up, but four separate mouse events.
        const unsigned before = heldButtons;
        // The button number becomes a bit, left being 1 and so the value 2; the mask of 31 keeps
        // the shift within the width of the integer.
        const unsigned mask = 1u << (event.button.button & 31u);
        heldButtons = event.type == SDL_MOUSEBUTTONDOWN ? heldButtons | mask : heldButtons & ~mask;
        lastMouse = WindowToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        if (before == 0 && heldButtons != 0)
            out.emplace_back(platform::PointerEvent{Phase::Down, 0, lastMouse});
        else if (before != 0 && heldButtons == 0)
            out.emplace_back(platform::PointerEvent{Phase::Up, 0, lastMouse});
        // Side buttons send no mouse event of their own, though they do count as held for pointer
        // 0.
        if (const int button = MouseButton(event.button.button); button >= 0) {
            const auto kind = event.type == SDL_MOUSEBUTTONDOWN ? platform::MouseEvent::Kind::ButtonDown
                                                                : platform::MouseEvent::Kind::ButtonUp;
            out.emplace_back(platform::MouseEvent{kind, button, lastMouse});
        }
        return;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            return;
        lastMouse = WindowToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        // The pointer moves only while a button is held, like a finger; the mouse event after it
        // reports hovering as well.
        if (heldButtons != 0)
            out.emplace_back(platform::PointerEvent{Phase::Move, 0, lastMouse});
        out.emplace_back(platform::MouseEvent{platform::MouseEvent::Kind::Move, -1, lastMouse});
        return;
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID)
            return;
        // Some systems report natural scrolling with reversed signs; undoing that gives one sense
        // everywhere.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        out.emplace_back(platform::ScrollEvent{lastMouse, {event.wheel.preciseX * flip, event.wheel.preciseY * flip}});
        return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const bool down = event.type == SDL_FINGERDOWN;
        const int id = FingerPointer(event.tfinger.fingerId, down);
        if (id < 0)
            return;
        // SDL gives finger positions as fractions of the window, so 0.5 across a width of 1080
        // pixels is 540.
        const base::Vec2 at{event.tfinger.x * static_cast<float>(drawableWidth),
                            event.tfinger.y * static_cast<float>(drawableHeight)};
        const Phase phase = down ? Phase::Down : event.type == SDL_FINGERUP ? Phase::Up : Phase::Move;
        // The number was looked up above, so it can be freed now; the next finger to land may take
        // it.
        if (event.type == SDL_FINGERUP)
            fingers.erase(event.tfinger.fingerId);
        out.emplace_back(platform::PointerEvent{phase, id, at});
        return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // A held key sends one press and one release, without the repeats in between.
        if (event.key.repeat)
            return;
        const SDL_Keycode key = event.key.keysym.sym;
        const bool back = key == SDLK_ESCAPE || key == SDLK_AC_BACK;
        using Key = platform::KeyEvent::Key;
        const Key which = back ? Key::Back : NamedKey(key);
        out.emplace_back(platform::KeyEvent{which, event.type == SDL_KEYDOWN});
        return;
    }
    case SDL_TEXTINPUT:
        // One SDL event can carry several letters, for example from an input method; each becomes
        // an event of its own.
        for (const char32_t letter : base::DecodeUtf8(event.text.text)) out.emplace_back(platform::TextEvent{letter});
        return;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateDrawableSize();
            out.emplace_back(platform::ResizeEvent{drawableWidth, drawableHeight});
            return;
        case SDL_WINDOWEVENT_MINIMIZED:
            // A headless window is not marked hidden, whatever the system reports about it.
            hidden = !headless;
            return setPaused(true);
        case SDL_WINDOWEVENT_HIDDEN:
            // Being hidden does not pause the game by itself; minimising does.
            hidden = !headless;
            return;
        case SDL_WINDOWEVENT_SHOWN:
            hidden = false;
            return;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            hidden = false;
            PresentLast();
            return setPaused(false);
        case SDL_WINDOWEVENT_EXPOSED:
            // The game may not draw again for a while: what it showed must come back at once.
            PresentLast();
            return;
        default:
            // Losing the focus is not a pause: the game stays visible behind other windows.
            return;
        }
    case SDL_APP_WILLENTERBACKGROUND:
        return setPaused(true);
    case SDL_APP_DIDENTERFOREGROUND:
        return setPaused(false);
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        out.emplace_back(platform::QuitEvent{});
        return;
    default:
        return;
    }
}

}  // namespace desktop
