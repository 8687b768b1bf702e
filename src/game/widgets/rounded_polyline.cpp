/*
 * Builds a line's mesh in order: a half-circle cap at the start, the segments with their turn
 * fillers, then the cap at the end. Each segment is a separate quad, so a turn leaves a wedge open
 * on its outer side; Segments remembers the previous quad's far corners and Turn closes the wedge
 * from them. Points are compared exactly, so only identical neighbours count as repeats.
 */
#include "game/widgets/rounded_polyline.h"

#include <cmath>
#include <vector>

#include "game/kit/utilities.h"

namespace Vexmoor::Words {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;

base::Vec2 Normalised(base::Vec2 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    // A zero vector stays zero instead of being divided by its length.
    return length > 0 ? base::Vec2{v.x / length, v.y / length} : base::Vec2{};
}

bool Same(base::Vec2 a, base::Vec2 b) { return a.x == b.x && a.y == b.y; }

class Builder {
public:
    Builder(engine::MeshBuffer& mesh_, const PolylineStyle& style_) : mesh(mesh_), style(style_) {}

    /// A fan of `roundness` triangles around the centre, from the direction turned by +angle/2 to
    /// the direction turned by -angle/2, degrees.
    void Cap(base::Vec2 centre, base::Vec2 direction, float angle) {
        if (style.roundness <= 0) return;
        // A zero direction gives the fan nowhere to start, as when an end point equals its
        // neighbour.
        if (Same(direction, {})) return;
        const float step = angle / static_cast<float>(style.roundness);
        const base::Vec2 first = Normalised(Utilities::Rotate(direction, angle / 2));
        base::Vec2 previous = first;
        for (std::int32_t k = 1; k <= style.roundness; ++k) {
            // Each edge is turned from the first one, not from the previous, so rounding does not
            // build up. A 180° cap with roundness 4 has edges at +90, +45, 0, -45 and -90.
            const base::Vec2 next = Normalised(Utilities::Rotate(first, -static_cast<float>(k) * step));
            Triangle(centre + previous * style.thickness, centre + next * style.thickness, centre);
            previous = next;
        }
    }

    /// Rounds the gap between two corners around the pivot.
    void Joint(base::Vec2 p1, base::Vec2 p2, base::Vec2 pivot, float angle) {
        // Seen from the pivot, the midpoint of the two corners lies in the middle of the gap,
        // which is where Cap centres its fan.
        Cap(pivot, (p2 + (p1 - p2) * 0.5f) - pivot, angle);
    }

    void Triangle(base::Vec2 a, base::Vec2 b, base::Vec2 c) {
        const std::uint32_t first = mesh.AddVertex(a, style.color);
        mesh.AddVertex(b, style.color);
        mesh.AddVertex(c, style.color);
        mesh.AddTriangle(first, first + 1, first + 2);
    }

    void Segments(std::span<const base::Vec2> points) {
        const float w = style.thickness;
        bool drawnOne = false;
        base::Vec2 previousDirection, previousB, previousC;
        for (std::size_t i = 1; i < points.size(); ++i) {
            const base::Vec2 s = points[i - 1], e = points[i];
            // The previous direction and corners survive a skipped repeat, so the next turn is
            // measured between segments really drawn.
            if (Same(s, e)) continue;
            const base::Vec2 u = Normalised(e - s);
            // n points to the right of the direction of travel: a and b lie on the left edge, c
            // and d on the right.
            const base::Vec2 n = Normalised({u.y, -u.x});
            const base::Vec2 a = s - n * w, b = e - n * w, c = e + n * w, d = s + n * w;
            const std::uint32_t v = mesh.AddVertex(a, style.color);
            mesh.AddVertex(b, style.color);
            mesh.AddVertex(c, style.color);
            mesh.AddVertex(d, style.color);
            mesh.AddTriangle(v, v + 1, v + 2);
            mesh.AddTriangle(v + 2, v + 3, v);
            if (drawnOne) Turn(previousDirection, u, s, a, d, previousB, previousC);
            drawnOne = true;
            previousDirection = u;
            previousB = b;
            previousC = c;
        }
    }

private:
    void Turn(base::Vec2 before, base::Vec2 u, base::Vec2 s, base::Vec2 a, base::Vec2 d, base::Vec2 previousB,
              base::Vec2 previousC) {
        // Signed angle from the old direction to the new. From (1, 0) to (0, 1) it is +90°, a left
        // turn, which opens on the right between previousC and d. A right turn is negative and
        // opens between previousB and a; going straight on needs no filler.
        const float angle = std::atan2(before.x * u.y - before.y * u.x, before.x * u.x + before.y * u.y);
        if (angle > 0) {
            if (style.triangleJoints) {
                Triangle(d, previousC, s);
            } else {
                Joint(d, previousC, s, angle * kDegreesPerRadian);
            }
        } else if (angle < 0) {
            if (style.triangleJoints) {
                Triangle(previousB, a, s);
            } else {
                Joint(previousB, a, s, angle * kDegreesPerRadian);
            }
        }
    }

    engine::MeshBuffer& mesh;
    const PolylineStyle& style;
};

}  // namespace

void BuildRoundedPolyline(engine::MeshBuffer& mesh, std::span<const base::Vec2> points, const PolylineStyle& style) {
    if (points.size() < 2) return;
    Builder builder(mesh, style);
    builder.Cap(points[0], points[0] - points[1], 180);
    builder.Segments(points);
    const std::size_t last = points.size() - 1;
    builder.Cap(points[last], points[last] - points[last - 1], 180);
}

// `out` must not be the storage behind `points`, because it is cleared first. A, A, B, A becomes
// A, B, A.
void CopyWithoutRepeats(std::span<const base::Vec2> points, std::vector<base::Vec2>& out) {
    out.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0 && Same(points[i], points[i - 1])) continue;
        out.push_back(points[i]);
    }
}

}  // namespace Vexmoor::Words
