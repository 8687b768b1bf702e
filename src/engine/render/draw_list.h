#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/math.h"
#include "platform/renderer.h"

namespace engine {

/// One run of triangles that share a texture and a clip rectangle: one renderer call.
struct DrawBatch {
    platform::TextureId texture = 0;
    platform::ClipRect clip;
    std::uint32_t firstVertex = 0, vertexCount = 0;
    std::uint32_t firstIndex = 0, indexCount = 0;  // indices count from the batch's first vertex
};

/// The frame's drawing: textured, coloured, clipped triangles in pixels (y downwards), merged
/// into as few batches as the order allows. A run of triangles joins an earlier batch of its
/// texture when nothing drawn between them covers it, so that a screen whose art lies on two atlas
/// pages still draws in a few calls: six cards, each a picture from one page between a frame and a
/// label from the other, take three. Its buffers keep their capacity from frame to frame.
class DrawList {
public:
    void Clear();
    /// Appends triangles whose indices count from `indexBase` at the first of `vertices`.
    void Append(platform::TextureId texture, const platform::ClipRect& clip, std::span<const platform::Vertex> vertices,
                std::span<const std::uint32_t> indices, std::uint32_t indexBase = 0);
    /// Lays the batches end to end for the accessors below and for `Submit`; call once everything
    /// is appended.
    void Finish();
    void Submit(platform::IRenderer& renderer) const;

    std::span<const DrawBatch> Batches() const { return batches; }
    std::span<const platform::Vertex> Vertices() const { return vertices; }
    std::span<const std::uint32_t> Indices() const { return indices; }
    bool Empty() const { return batches.empty(); }

private:
    /// A batch still open to runs: its own triangles, and the bounds of each run in it, which
    /// decide whether a later run may be drawn before what follows it.
    struct OpenBatch {
        platform::TextureId texture = 0;
        platform::ClipRect clip;
        std::vector<platform::Vertex> vertices;
        std::vector<std::uint32_t> indices;
        std::vector<base::Rect> runs;
        base::Rect bounds;
    };
    std::size_t Destination(platform::TextureId texture, const platform::ClipRect& clip, const base::Rect& bounds) const;
    OpenBatch& OpenNew(platform::TextureId texture, const platform::ClipRect& clip);
    void CloseAll();

    std::vector<OpenBatch> open;  // the first openCount are in use; the rest keep their capacity
    std::size_t openCount = 0;
    std::vector<platform::Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawBatch> batches;
};

inline bool operator==(const platform::ClipRect& a, const platform::ClipRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace engine
