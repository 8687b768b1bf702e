/*
 * Fills a rectangle with a mesh that several renderers may share. PopulateMesh records the mesh's
 * stamp; OnLateFrame compares it with the current one and marks the vertices dirty when they
 * differ. Without a mesh the output is left empty.
 */
#include "engine/ui/mesh_renderer.h"

namespace engine {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& b) { b.Base<Graphic>(); }

void MeshRenderer::SetSharedMesh(std::shared_ptr<engine::Mesh> mesh) {
    sharedMesh = std::move(mesh);
    SetVerticesDirty();
}

void MeshRenderer::OnLateFrame() {
    // A shared mesh changes behind the renderer's back; the stamp tells.
    if (sharedMesh && sharedMesh->Stamp() != builtStamp) SetVerticesDirty();
}

void MeshRenderer::PopulateMesh(MeshBuffer& out) {
    out.Clear();
    if (!sharedMesh) return;
    builtStamp = sharedMesh->Stamp();
    const RectTransform* rect = RectT();
    const base::Rect r = rect != nullptr ? rect->Rect() : base::Rect{-0.5F, -0.5F, 1, 1};
    const auto& positions = sharedMesh->Vertices();
    const auto& colours = sharedMesh->Colors();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Mesh coordinates are fractions of the rectangle: with r.x 10 and width 200, an x of 0.25
        // lands at 60.
        const base::Vec2 p{r.x + r.width * positions[i].x, r.y + r.height * positions[i].y};
        out.AddVertex(p, colours[i] * color);
    }
    const auto& triangles = sharedMesh->Triangles();
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        // Drops a triangle that names a missing vertex instead of passing its index on.
        if (triangles[i] >= positions.size() || triangles[i + 1] >= positions.size() || triangles[i + 2] >= positions.size()) {
            continue;
        }
        out.AddTriangle(triangles[i], triangles[i + 1], triangles[i + 2]);
    }
}

}  // namespace engine
