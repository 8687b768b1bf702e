/*
 * Keeps the points of a line, smoothed when asked, and marks its vertices dirty, so that
 * PopulateMesh can build the mesh from the stored list and the current settings.
 */
#include "game/widgets/spline/ui_line.h"

#include "game/widgets/rounded_polyline.h"
#include "game/widgets/spline/cubic_spline.h"

namespace Glyphweave {

void UILine::Describe(engine::TypeBuilder<UILine>& b) {
    b.Base<engine::Graphic>();
    b.Field("thickness", &UILine::thickness).Field("lineRoundness", &UILine::lineRoundness);
    b.Field("cubicSpline", &UILine::cubicSpline).Field("cubicSplinePoints", &UILine::cubicSplinePoints);
    b.Field("linePoints", &UILine::linePoints);
}

void UILine::SetPoints(std::span<const base::Vec2> points) {
    Vexmoor::Words::CopyWithoutRepeats(points, linePoints);
    const auto count = static_cast<std::int32_t>(linePoints.size());
    // The count is the one left after the copy; with fewer than three points the line stays a
    // plain polyline.
    if (cubicSpline && count >= 3) {
        // The raised value stays in the field: five points with a setting of 3 make it 5, and a
        // three-point line set afterwards is resampled at 5 as well.
        if (cubicSplinePoints < count) cubicSplinePoints = count;
        std::vector<float> x, y;
        x.reserve(linePoints.size());
        y.reserve(linePoints.size());
        for (const base::Vec2 p : linePoints) {
            x.push_back(p.x);
            y.push_back(p.y);
        }
        std::vector<float> xs, ys;
        CubicSpline::FitParametric(x, y, cubicSplinePoints, xs, ys);
        linePoints.clear();
        for (std::size_t i = 0; i < xs.size(); ++i) linePoints.push_back({xs[i], ys[i]});
    }
    SetVerticesDirty();
}

void UILine::PopulateMesh(engine::MeshBuffer& mesh) {
    mesh.Clear();
    Vexmoor::Words::BuildRoundedPolyline(mesh, linePoints, {thickness, lineRoundness, cubicSpline, color});
}

}  // namespace Glyphweave
