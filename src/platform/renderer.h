#pragma once

#include <cstdint>
#include <span>

#include "base/math.h"

namespace platform {

using TextureId = std::uint32_t;  // 0 is no texture: untextured (white) triangles

struct Vertex {
    base::Vec2 position;  // pixels, origin at the top left of the window, y downwards
    std::uint32_t color;  // 0xAABBGGRR, straight alpha
    base::Vec2 uv;
};

struct ClipRect {
    int x = 0, y = 0, width = 0, height = 0;  // pixels; width 0 means no clipping
};

/// The whole of what drawing needs from a device: textures in, coloured triangles out.
class IRenderer {
public:
    virtual ~IRenderer() = default;

    /// Pixels are RGBA, 8 bits a channel, rows from the top, `width` pixels a row.
    virtual TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba, bool smooth) = 0;
    virtual void UpdateTexture(TextureId texture, int x, int y, int width, int height,
                               std::span<const std::uint8_t> rgba) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;

    virtual void BeginFrame(base::Color clear) = 0;
    virtual void DrawTriangles(TextureId texture, std::span<const Vertex> vertices,
                               std::span<const std::uint32_t> indices, ClipRect clip) = 0;
    virtual void EndFrame() = 0;

    /// Drawable size in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

}  // namespace platform
