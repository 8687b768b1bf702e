#pragma once

#include <cstdint>
#include <span>
#include <vector>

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
/// into as few batches as the order allows. Its buffers keep their capacity from frame to frame.
class DrawList {
public:
    void Clear();
    /// Appends triangles whose indices count from `indexBase` at the first of `vertices`.
    void Append(platform::TextureId texture, const platform::ClipRect& clip, std::span<const platform::Vertex> vertices,
                std::span<const std::uint32_t> indices, std::uint32_t indexBase = 0);
    void Submit(platform::IRenderer& renderer) const;

    std::span<const DrawBatch> Batches() const { return batches; }
    std::span<const platform::Vertex> Vertices() const { return vertices; }
    std::span<const std::uint32_t> Indices() const { return indices; }
    bool Empty() const { return batches.empty(); }

private:
    std::vector<platform::Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawBatch> batches;
};

inline bool operator==(const platform::ClipRect& a, const platform::ClipRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace engine
