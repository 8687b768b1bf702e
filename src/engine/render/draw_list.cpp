#include "engine/render/draw_list.h"

#include <algorithm>

namespace engine {
namespace {

// How far back a run may look for a batch of its texture, and how many runs of one batch it
// compares itself with before it takes the batch as covering it: a bound on the work per run.
constexpr std::size_t kLookBack = 16;
constexpr std::size_t kMostRunsCompared = 64;

base::Rect BoundsOf(std::span<const platform::Vertex> vertices) {
    base::Vec2 min = vertices.front().position;
    base::Vec2 max = min;
    for (const platform::Vertex& v : vertices) {
        min = {std::min(min.x, v.position.x), std::min(min.y, v.position.y)};
        max = {std::max(max.x, v.position.x), std::max(max.y, v.position.y)};
    }
    // A pixel of room on each side: filtering and antialiased edges reach past the vertices.
    return base::Rect::FromMinMax({min.x - 1, min.y - 1}, {max.x + 1, max.y + 1});
}

bool Touch(const base::Rect& a, const base::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

base::Rect Union(const base::Rect& a, const base::Rect& b) {
    return base::Rect::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.xMax(), b.xMax()), std::max(a.yMax(), b.yMax())});
}

}  // namespace

void DrawList::Clear() {
    CloseAll();
    vertices.clear();
    indices.clear();
    batches.clear();
}

std::size_t DrawList::Destination(platform::TextureId texture, const platform::ClipRect& clip,
                                  const base::Rect& bounds) const {
    // The run goes to the end of the earliest batch of its look that nothing after it overlaps:
    // everything the run covers is then still drawn before it, and what it does not touch may
    // come after it unchanged.
    std::size_t found = openCount;
    const std::size_t stop = openCount > kLookBack ? openCount - kLookBack : 0;
    for (std::size_t i = openCount; i-- > stop;) {
        const OpenBatch& batch = open[i];
        if (batch.texture == texture && batch.clip == clip) found = i;
        if (!Touch(batch.bounds, bounds)) continue;
        if (batch.runs.size() > kMostRunsCompared) break;
        if (std::any_of(batch.runs.begin(), batch.runs.end(), [&](const base::Rect& run) { return Touch(run, bounds); }))
            break;
    }
    return found;
}

DrawList::OpenBatch& DrawList::OpenNew(platform::TextureId texture, const platform::ClipRect& clip) {
    if (openCount == open.size()) open.emplace_back();
    OpenBatch& batch = open[openCount++];
    batch.texture = texture;
    batch.clip = clip;
    return batch;
}

void DrawList::Append(platform::TextureId texture, const platform::ClipRect& clip,
                      std::span<const platform::Vertex> source, std::span<const std::uint32_t> sourceIndices,
                      std::uint32_t indexBase) {
    if (source.empty() || sourceIndices.empty()) return;
    const base::Rect bounds = BoundsOf(source);
    const std::size_t at = Destination(texture, clip, bounds);
    OpenBatch& batch = at < openCount ? open[at] : OpenNew(texture, clip);
    const std::uint32_t base = static_cast<std::uint32_t>(batch.vertices.size()) - indexBase;
    batch.vertices.insert(batch.vertices.end(), source.begin(), source.end());
    for (const std::uint32_t index : sourceIndices) batch.indices.push_back(base + index);
    batch.bounds = batch.runs.empty() ? bounds : Union(batch.bounds, bounds);
    batch.runs.push_back(bounds);
}

void DrawList::Finish() {
    vertices.clear();
    indices.clear();
    batches.clear();
    for (std::size_t i = 0; i < openCount; ++i) {
        const OpenBatch& batch = open[i];
        DrawBatch& made = batches.emplace_back();
        made.texture = batch.texture;
        made.clip = batch.clip;
        made.firstVertex = static_cast<std::uint32_t>(vertices.size());
        made.vertexCount = static_cast<std::uint32_t>(batch.vertices.size());
        made.firstIndex = static_cast<std::uint32_t>(indices.size());
        made.indexCount = static_cast<std::uint32_t>(batch.indices.size());
        vertices.insert(vertices.end(), batch.vertices.begin(), batch.vertices.end());
        indices.insert(indices.end(), batch.indices.begin(), batch.indices.end());
    }
    CloseAll();
}

void DrawList::CloseAll() {
    for (std::size_t i = 0; i < openCount; ++i) {
        open[i].vertices.clear();
        open[i].indices.clear();
        open[i].runs.clear();
    }
    openCount = 0;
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
