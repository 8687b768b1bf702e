#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/math.h"

namespace engine {

/// Triangles that several renderers may share: positions as fractions of the renderer's
/// rectangle ((0, 0) its bottom left, (1, 1) its top right), a colour per vertex, and triangles
/// as triples of vertex indices. Whoever changes it tells the renderers through its stamp.
class Mesh {
public:
    /// Four corners in the order bottom left, top right, bottom right, top left, all white.
    static std::shared_ptr<Mesh> Quad();

    const std::vector<base::Vec2>& Vertices() const { return vertices; }
    const std::vector<base::Color>& Colors() const { return colors; }
    const std::vector<std::uint32_t>& Triangles() const { return triangles; }
    std::size_t VertexCount() const { return vertices.size(); }

    void SetVertices(std::vector<base::Vec2> positions);
    /// One colour a vertex; a short list leaves the rest as they were.
    void SetColors(const std::vector<base::Color>& values);
    void SetTriangles(std::vector<std::uint32_t> indices);
    std::uint64_t Stamp() const { return stamp; }

private:
    std::vector<base::Vec2> vertices;
    std::vector<base::Color> colors;
    std::vector<std::uint32_t> triangles;
    std::uint64_t stamp = 1;
};

}  // namespace engine
