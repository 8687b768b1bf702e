#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/input.h"
#include "platform/renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

namespace desktop {

struct WindowOptions {
    std::string title = "Glyphweave";
    /// Window size in screen units; 0 fits a portrait (9:16) window to the display.
    int width = 0, height = 0;
    /// A hidden window on SDL's offscreen driver: drawing and screenshots with no display.
    bool headless = false;
};

class SdlWindow;

/// A window, or the one clear line that says why there is none.
struct WindowResult {
    std::unique_ptr<SdlWindow> window;
    std::string error;
};

/// The game's window: draws lists of triangles through SDL's renderer and turns SDL's events and
/// the terminal's interrupt and terminate signals into input events.
class SdlWindow : public platform::IRenderer, public platform::IInput {
public:
    static WindowResult Create(const WindowOptions& options);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    platform::TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba, bool smooth) override;
    void UpdateTexture(platform::TextureId texture, int x, int y, int width, int height,
                       std::span<const std::uint8_t> rgba) override;
    void DestroyTexture(platform::TextureId texture) override;

    void BeginFrame(base::Color clear) override;
    void DrawTriangles(platform::TextureId texture, std::span<const platform::Vertex> vertices,
                       std::span<const std::uint32_t> indices, platform::ClipRect clip) override;
    void EndFrame() override;

    int Width() const override { return drawableWidth; }
    int Height() const override { return drawableHeight; }

    void PollEvents(std::vector<platform::InputEvent>& out) override;
    /// SIGINT or SIGTERM when one arrived since a window opened and no poll has turned it into a
    /// quit yet; 0 otherwise. Whoever drives frames without polling asks this.
    static int PendingQuitSignal();
    /// Catches SIGINT and SIGTERM from now on for the rest of the process, also while no window is
    /// open, so that a tool that opens one window after another loses no signal between them.
    static void HoldQuitSignals();
    /// Waits until an event is queued or the seconds have passed, leaving the event for PollEvents.
    void WaitForEvent(double seconds);
    /// Whether presenting waits for the display's refresh (a window that shows frames does, unless
    /// told otherwise); a screen that only shows progress need not.
    void WaitForDisplay(bool wait);
    /// Minimised or otherwise out of sight: frames are kept, not drawn.
    bool Hidden() const { return hidden; }
    /// Sets the window's size in screen units, as a player dragging its edge does; the drawing size
    /// follows at once, and the next poll reports the change.
    void Resize(int width, int height);

    /// The pixels of the last finished frame; nothing before the first one.
    std::optional<platform::Image> Capture();
    /// Writes the last finished frame as a PNG file.
    bool Screenshot(const std::string& path);

    /// The display's dots per inch, or 96 when the system does not say.
    float Dpi() const;
    /// Which of SDL's renderers draws, such as "opengl".
    std::string RendererName() const;

private:
    struct TextureDestroyer {
        void operator()(SDL_Texture* texture) const;
    };
    struct RendererDestroyer {
        void operator()(SDL_Renderer* renderer) const;
    };
    struct WindowDestroyer {
        void operator()(SDL_Window* window) const;
    };

    /// One DrawTriangles call of the frame, kept so that a screenshot can draw the frame again.
    struct DrawCommand {
        platform::TextureId texture;
        platform::ClipRect clip;
        std::size_t firstVertex, vertexCount, firstIndex, indexCount;
    };
    struct Frame {
        base::Color clear;
        std::vector<platform::Vertex> vertices;
        std::vector<std::uint32_t> indices;
        std::vector<DrawCommand> commands;
    };

    SdlWindow() = default;
    void UpdateDrawableSize();
    /// The canvas that a picture is drawn on, or none when the window's own surface holds it.
    SDL_Texture* CaptureCanvas();
    void Draw(const Frame& frame, const DrawCommand& command);
    void Clear(base::Color color);
    /// Shows the last finished frame again, for a window whose pixels the system dropped.
    void PresentLast();
    void Translate(const SDL_Event& event, std::vector<platform::InputEvent>& out);
    base::Vec2 WindowToPixels(float x, float y) const;
    int FingerPointer(std::int64_t finger, bool down);

    std::unique_ptr<SDL_Window, WindowDestroyer> window;
    std::unique_ptr<SDL_Renderer, RendererDestroyer> renderer;
    std::map<platform::TextureId, std::unique_ptr<SDL_Texture, TextureDestroyer>> textures;
    platform::TextureId nextTexture = 1;
    int drawableWidth = 0, drawableHeight = 0;

    Frame current, last;
    bool frameOpen = false, hasLastFrame = false;
    bool waitsForDisplay = true;  // while not headless
    /// A headless window is seen only through its pictures, and a picture draws the frame anew: it
    /// keeps each frame's triangles and rasterises them only when one is taken.
    bool drawsOnlyForCapture = false;
    /// A headless window's drawing surface keeps the size it was made with; once the window has grown
    /// past it, pictures are drawn on a canvas of the window's size instead.
    int surfaceWidth = 0, surfaceHeight = 0;
    std::unique_ptr<SDL_Texture, TextureDestroyer> canvas;

    unsigned heldButtons = 0;  // one bit a mouse button
    base::Vec2 lastMouse;
    bool paused = false;
    bool hidden = false;  // minimised or out of sight: frames are kept, not drawn
    bool headless = false;
    std::map<std::int64_t, int> fingers;  // SDL finger id to our pointer id, 1 and up

    /// Frames are rasterised as they come, unless the window is out of sight or seen only through
    /// its pictures.
    bool DrawsNow() const { return !hidden && !drawsOnlyForCapture; }
};

}  // namespace desktop
