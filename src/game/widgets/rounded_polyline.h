#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/math.h"
#include "engine/render/mesh_buffer.h"

namespace Vexmoor::Words {

/// How a thick polyline is drawn: half its width, the triangles of each rounded cap and joint
/// (0 draws none), and whether the outer side of a turn is closed by one triangle instead of an arc.
struct PolylineStyle {
    float thickness = 1;
    std::int32_t roundness = 0;
    bool triangleJoints = false;
    base::Color color;
};

/// Adds a thick polyline through the points to the mesh: one quad per segment, rounded caps at
/// both ends and a filler on the outer side of every turn. A point equal to the one before it is
/// passed over; fewer than two points add nothing. Every vertex has the colour and texture
/// coordinate (0, 0).
void BuildRoundedPolyline(engine::MeshBuffer& mesh, std::span<const base::Vec2> points, const PolylineStyle& style);

/// The points in order, without any that equals the one just before it.
void CopyWithoutRepeats(std::span<const base::Vec2> points, std::vector<base::Vec2>& out);

}  // namespace Vexmoor::Words
