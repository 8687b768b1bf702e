#include "engine/render/draw_list.h"

namespace engine {

void DrawList::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
}

void DrawList::Append(platform::TextureId texture, const platform::ClipRect& clip,
                      std::span<const platform::Vertex> source, std::span<const std::uint32_t> sourceIndices,
                      std::uint32_t indexBase) {
    if (source.empty() || sourceIndices.empty()) return;
    if (batches.empty() || batches.back().texture != texture || !(batches.back().clip == clip)) {
        DrawBatch batch;
        batch.texture = texture;
        batch.clip = clip;
        batch.firstVertex = static_cast<std::uint32_t>(vertices.size());
        batch.firstIndex = static_cast<std::uint32_t>(indices.size());
        batches.push_back(batch);
    }
    DrawBatch& batch = batches.back();
    const std::uint32_t base = batch.vertexCount - indexBase;
    vertices.insert(vertices.end(), source.begin(), source.end());
    for (const std::uint32_t index : sourceIndices) indices.push_back(base + index);
    batch.vertexCount += static_cast<std::uint32_t>(source.size());
    batch.indexCount += static_cast<std::uint32_t>(sourceIndices.size());
}

void DrawList::Submit(platform::IRenderer& renderer) const {
    const std::span<const platform::Vertex> v = vertices;
    const std::span<const std::uint32_t> i = indices;
    for (const DrawBatch& b : batches) {
        renderer.DrawTriangles(b.texture, v.subspan(b.firstVertex, b.vertexCount), i.subspan(b.firstIndex, b.indexCount),
                               b.clip);
    }
}

}  // namespace engine
