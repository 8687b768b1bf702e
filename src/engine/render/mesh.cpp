/*
 * Edits a shared triangle mesh while keeping one colour for each vertex and only whole triples of
 * indices. SetVertices fixes how many colours there are, so it has to come before SetColors, and
 * each setter raises the stamp.
 */
#include "engine/render/mesh.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Mesh> Mesh::Quad() {
    auto quad = std::make_shared<Mesh>();
    quad->SetVertices({{0, 0}, {1, 1}, {1, 0}, {0, 1}});
    quad->SetTriangles({0, 3, 1, 1, 2, 0});
    return quad;
}

void Mesh::SetVertices(std::vector<base::Vec2> positions) {
    vertices = std::move(positions);
    // Vertices that remain keep their colours by index; added ones start white.
    colors.resize(vertices.size(), base::Color::White());
    ++stamp;
}

void Mesh::SetColors(const std::vector<base::Color>& values) {
    const std::size_t n = std::min(values.size(), colors.size());
    std::copy_n(values.begin(), n, colors.begin());
    ++stamp;
}

void Mesh::SetTriangles(std::vector<std::uint32_t> indices) {
    // Drops an incomplete last triangle: 8 indices become 6.
    indices.resize(indices.size() / 3 * 3);
    triangles = std::move(indices);
    ++stamp;
}

}  // namespace engine
