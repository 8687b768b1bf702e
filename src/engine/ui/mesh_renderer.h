#pragma once

#include <memory>

#include "engine/render/mesh.h"
#include "engine/ui/graphic.h"

namespace engine {

/// Draws a shared mesh over its rectangle, each vertex in its own colour times the graphic's.
/// Each renderer starts with a quad of its own; code hands several the same mesh to share it.
class MeshRenderer : public Graphic {
public:
    MeshRenderer() : sharedMesh(engine::Mesh::Quad()) {}

    const std::shared_ptr<engine::Mesh>& SharedMesh() const { return sharedMesh; }
    void SetSharedMesh(std::shared_ptr<engine::Mesh> mesh);

    void OnLateFrame() override;
    static void Describe(TypeBuilder<MeshRenderer>& b);

protected:
    void PopulateMesh(MeshBuffer& mesh) override;

private:
    std::shared_ptr<engine::Mesh> sharedMesh;
    std::uint64_t builtStamp = 0;
};

}  // namespace engine
