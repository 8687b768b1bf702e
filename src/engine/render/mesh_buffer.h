#pragma once

#include <cstdint>
#include <vector>

#include "base/math.h"
#include "platform/renderer.h"

namespace engine {

/// A vertex of a graphic's mesh, in the graphic's local units (y upwards).
struct MeshVertex {
    base::Vec2 position;
    base::Color color;
    base::Vec2 uv;  // atlas coordinates, from the page's top left
};

/// A run of a mesh drawn with one texture. A section's triangles use only its own vertices.
/// An untextured section samples the white texel, whatever its vertices' coordinates say.
struct MeshSection {
    platform::TextureId texture = 0;
    bool untextured = true;
    std::uint32_t firstVertex = 0, firstIndex = 0;
};

/// The triangles a graphic fills in when asked to build its mesh, with the texture of each run.
class MeshBuffer {
public:
    void Clear() {
        vertices.clear();
        indices.clear();
        sections.clear();
    }
    /// Later vertices are drawn with this texture; texture 0 is untextured.
    void SetTexture(platform::TextureId texture, bool untextured = false) {
        if (!sections.empty() && sections.back().texture == texture && sections.back().untextured == untextured) return;
        if (!sections.empty() && sections.back().firstVertex == vertices.size()) sections.pop_back();
        sections.push_back({texture, untextured, static_cast<std::uint32_t>(vertices.size()),
                            static_cast<std::uint32_t>(indices.size())});
    }
    std::uint32_t AddVertex(base::Vec2 position, base::Color color, base::Vec2 uv = {}) {
        if (sections.empty()) SetTexture(0, true);
        vertices.push_back({position, color, uv});
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    /// Corners in order around the quad: bottom left, top left, top right, bottom right.
    void AddQuad(const MeshVertex (&corner)[4]) {
        const std::uint32_t first = AddVertex(corner[0].position, corner[0].color, corner[0].uv);
        for (int i = 1; i < 4; ++i) AddVertex(corner[i].position, corner[i].color, corner[i].uv);
        AddTriangle(first, first + 1, first + 2);
        AddTriangle(first + 2, first + 3, first);
    }
    std::size_t VertexCount() const { return vertices.size(); }

    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles, counting from the mesh's first vertex
    std::vector<MeshSection> sections;
};

}  // namespace engine
