/*
 * Keeps a point list and rebuilds the polyline's mesh from it whenever the vertices are marked
 * dirty.
 */
#include "game/widgets/ui_line.h"

#include "game/widgets/rounded_polyline.h"

namespace Vexmoor::Words {

void UILine::Describe(engine::TypeBuilder<UILine>& b) {
    b.Base<engine::Graphic>();
    b.Field("thickness", &UILine::thickness).Field("lineRoundness", &UILine::lineRoundness);
    b.Field("linePoints", &UILine::linePoints);
}

void UILine::SetPoints(std::span<const base::Vec2> points) {
    // Only this path drops repeats; edits made through LinePoints reach the mesh builder
    // unfiltered.
    CopyWithoutRepeats(points, linePoints);
    SetVerticesDirty();
}

void UILine::PopulateMesh(engine::MeshBuffer& mesh) {
    mesh.Clear();
    BuildRoundedPolyline(mesh, linePoints, {thickness, lineRoundness, false, color});
}

}  // namespace Vexmoor::Words
