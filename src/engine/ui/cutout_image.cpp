/*
 * Draws a flat colour around an opening that follows another object, and lets touches fall through
 * that opening. HoleRect works out the opening afresh from the current transforms, and hit
 * testing, drawing and the frame check all rely on it. PopulateMesh remembers the opening it drew;
 * OnLateFrame compares that with the current one and asks for a new mesh when they differ.
 */
#include "engine/ui/cutout_image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/transform.h"

namespace engine {
namespace {

// Segments per quarter circle, so each one spans 11.25 degrees.
constexpr int kArcSegments = 8;

void AddRect(MeshBuffer& mesh, const base::Rect& r, base::Color color) {
    // An opening that touches an edge of the graphic leaves a strip with no area on that side,
    // which is dropped here.
    if (r.width <= 0 || r.height <= 0) return;
    const MeshVertex quad[4] = {{{r.xMin(), r.yMin()}, color, {}},
                                {{r.xMin(), r.yMax()}, color, {}},
                                {{r.xMax(), r.yMax()}, color, {}},
                                {{r.xMax(), r.yMin()}, color, {}}};
    mesh.AddQuad(quad);
}

/// Fills between a square corner of the opening and its quarter arc.
void AddCorner(MeshBuffer& mesh, base::Vec2 corner, base::Vec2 centre, float radius, float startAngle,
               base::Color color) {
    // The triangles fan out from the square corner, not from the arc's centre, so they cover the
    // sliver outside the arc and leave the inside open.
    const std::uint32_t tip = mesh.AddVertex(corner, color);
    std::uint32_t previous = 0;
    for (int i = 0; i <= kArcSegments; ++i) {
        const float angle = startAngle + static_cast<float>(i) * (std::numbers::pi_v<float> / 2) / kArcSegments;
        const std::uint32_t point =
            mesh.AddVertex({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)}, color);
        // The first pass has just one arc point and no triangle yet; nine points give eight
        // triangles.
        if (i > 0) mesh.AddTriangle(tip, previous, point);
        previous = point;
    }
}

}  // namespace

std::optional<base::Rect> CutoutImage::HoleRect() const {
    const RectTransform* opening = hole.Get();
    const RectTransform* own = RectT();
    if (opening == nullptr || own == nullptr || !opening->GetObject().ActiveInHierarchy()) return std::nullopt;
    // The bounds start inside out, so the first corner replaces both. Taking the extremes of all
    // corners gives an upright box even when the opening is rotated relative to this graphic.
    base::Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const base::Vec2 world : opening->WorldCorners()) {
        const base::Vec2 local = own->InverseTransformPoint(world);
        lo = {std::min(lo.x, local.x), std::min(lo.y, local.y)};
        hi = {std::max(hi.x, local.x), std::max(hi.y, local.y)};
    }
    const base::Rect bounds = own->Rect();
    // Padding is added before clipping to this graphic. With bounds from 0 to 100, an opening from
    // 80 to 110 and padding 5, the result runs from 75 to 100.
    lo = {std::max(lo.x - padding, bounds.xMin()), std::max(lo.y - padding, bounds.yMin())};
    hi = {std::min(hi.x + padding, bounds.xMax()), std::min(hi.y + padding, bounds.yMax())};
    // An opening wholly outside the graphic counts as none, so the full rectangle is drawn and
    // takes touches.
    if (hi.x <= lo.x || hi.y <= lo.y) return std::nullopt;
    return base::Rect::FromMinMax(lo, hi);
}

bool CutoutImage::HitTest(base::Vec2 screenPoint) const {
    if (!Graphic::HitTest(screenPoint)) return false;
    const auto opening = HoleRect();
    return !opening || !opening->Contains(GetTransform().InverseTransformPoint(screenPoint));
}

void CutoutImage::OnLateFrame() {
    // The opening belongs to another object, whose movement does not reach this graphic by itself,
    // hence the check here.
    if (HoleRect() != drawnHole) SetVerticesDirty();
}

void CutoutImage::PopulateMesh(MeshBuffer& mesh) {
    const RectTransform* own = RectT();
    if (own == nullptr) return;
    mesh.SetTexture(0, true);
    const base::Rect r = own->Rect();
    drawnHole = HoleRect();
    if (!drawnHole) {
        AddRect(mesh, r, color);
        return;
    }
    const base::Rect h = *drawnHole;
    // The bottom and top strips run the full width; the left and right ones fill just the height
    // between them. Without overlap, a translucent colour is not blended twice.
    AddRect(mesh, base::Rect::FromMinMax(r.Min(), {r.xMax(), h.yMin()}), color);
    AddRect(mesh, base::Rect::FromMinMax({r.xMin(), h.yMax()}, r.Max()), color);
    AddRect(mesh, base::Rect::FromMinMax({r.xMin(), h.yMin()}, {h.xMin(), h.yMax()}), color);
    AddRect(mesh, base::Rect::FromMinMax({h.xMax(), h.yMin()}, {r.xMax(), h.yMax()}), color);
    // For a 40x20 opening, a radius of 30 is cut to 10, so that neighbouring arcs meet but do not
    // cross.
    const float radius = std::clamp(cornerRadius, 0.0f, std::min(h.width, h.height) / 2);
    if (radius <= 0) return;
    constexpr float kQuarter = std::numbers::pi_v<float> / 2;
    // Each arc sweeps a quarter turn anticlockwise from its start angle; this one runs from 180 to
    // 270 degrees, from the left side to the bottom.
    AddCorner(mesh, {h.xMin(), h.yMin()}, {h.xMin() + radius, h.yMin() + radius}, radius, 2 * kQuarter, color);
    AddCorner(mesh, {h.xMax(), h.yMin()}, {h.xMax() - radius, h.yMin() + radius}, radius, 3 * kQuarter, color);
    AddCorner(mesh, {h.xMax(), h.yMax()}, {h.xMax() - radius, h.yMax() - radius}, radius, 0, color);
    AddCorner(mesh, {h.xMin(), h.yMax()}, {h.xMin() + radius, h.yMax() - radius}, radius, kQuarter, color);
}

void CutoutImage::Describe(TypeBuilder<CutoutImage>& b) {
    b.Base<Graphic>();
    b.Field("hole", &CutoutImage::hole);
    b.Field("cornerRadius", &CutoutImage::cornerRadius);
    b.Field("padding", &CutoutImage::padding);
}

}  // namespace engine
