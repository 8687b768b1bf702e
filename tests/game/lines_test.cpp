/*
 * Tests line drawing from the rounded polyline mesh builder, through the two UILine components
 * that feed it, down to the cubic spline and tridiagonal solver. Build makes meshes straight from
 * points, and those serve both as test subjects and as the reference the background component's
 * triangle count is compared with. The mesh tests read triangles by index, so they depend on the
 * order in which the builder emits caps, quads and joints. Numeric expectations are small enough
 * to work out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "game/widgets/rounded_polyline.h"
#include "game/widgets/spline/cubic_spline.h"
#include "game/widgets/spline/tri_diagonal_matrix_f.h"
#include "game/widgets/spline/ui_line.h"
#include "game/widgets/ui_line.h"
#include "tests/game/kit_fixture.h"

namespace Vexmoor::Words::Testing {
namespace {

using base::Vec2;
using Points = std::vector<Vec2>;

// Fixes the thickness at 2 and the colour at one opaque-looking triple, so the tests below can
// compare radii and vertex colours with constants.
engine::MeshBuffer Build(const Points& points, int roundness, bool triangleJoints = false) {
    engine::MeshBuffer mesh;
    BuildRoundedPolyline(mesh, points, {2, roundness, triangleJoints, base::Color::FromRgba8(10, 20, 30)});
    return mesh;
}

std::size_t Triangles(const engine::MeshBuffer& mesh) { return mesh.indices.size() / 3; }

/// The corners of triangle `index` other than those at the pivot.
std::vector<Vec2> Outer(const engine::MeshBuffer& mesh, std::size_t index, Vec2 pivot) {
    std::vector<Vec2> out;
    for (std::size_t k = 0; k < 3; ++k) {
        const Vec2 p = mesh.vertices[mesh.indices[index * 3 + k]].position;
        // A corner is dropped only when both coordinates are within 1e-4 of the pivot. A fan
        // triangle around the pivot therefore yields its two rim points.
        if (std::abs(p.x - pivot.x) > 1e-4f || std::abs(p.y - pivot.y) > 1e-4f) out.push_back(p);
    }
    return out;
}

TEST(RoundedPolyline, TrianglesPerShapeOfLine) {
    struct Case {
        const char* name;
        Points points;
        int roundness;
        bool triangleJoints;
        std::size_t triangles;
    };
    // Totals are written in drawing order: start cap, two triangles per segment, joints, end cap.
    // A cap or arc joint costs `roundness` triangles, so the turn at roundness 4 gives 4 + 2 + 2 +
    // 4 + 4 = 16. With triangleJoints the arc shrinks to one triangle while the caps keep theirs,
    // giving 13. A repeated last point loses the end cap, hence 3 + 2.
    const Case cases[] = {
        {"empty", {}, 4, false, 0},
        {"one point", {{1, 1}}, 4, false, 0},
        {"two points: two caps and a quad", {{0, 0}, {5, 0}}, 4, false, 4 + 2 + 4},
        {"straight on: no joint", {{0, 0}, {1, 0}, {3, 0}}, 4, false, 4 + 2 + 2 + 4},
        {"a turn: an arc joint", {{0, 0}, {10, 0}, {10, 10}}, 4, false, 4 + 2 + 2 + 4 + 4},
        {"a turn: one filler triangle", {{0, 0}, {10, 0}, {10, 10}}, 4, true, 4 + 2 + 2 + 1 + 4},
        {"square ends, open wedges", {{0, 0}, {10, 0}, {10, 10}}, 0, false, 4},
        {"a repeated point is passed over; its cap has no direction", {{0, 0}, {5, 0}, {5, 0}}, 3, false, 3 + 2},
        {"a repeat inside changes nothing", {{0, 0}, {5, 0}, {5, 0}, {9, 0}}, 3, false, 3 + 2 + 2 + 3},
    };
    for (const Case& c : cases) {
        const engine::MeshBuffer mesh = Build(c.points, c.roundness, c.triangleJoints);
        EXPECT_EQ(Triangles(mesh), c.triangles) << c.name;
        for (const auto& v : mesh.vertices) {
            // Checked on every vertex, so caps and joints must carry the same colour and zero uv
            // as the quads.
            EXPECT_EQ(v.color, base::Color::FromRgba8(10, 20, 30)) << c.name;
            EXPECT_EQ(v.uv, (Vec2{0, 0})) << c.name;
        }
    }
}

TEST(RoundedPolyline, CapsAreHalfDiscsFacingAwayAndJointsFillTheOuterSide) {
    const engine::MeshBuffer mesh = Build({{0, 0}, {10, 0}, {10, 10}}, 6);
    // The first cap: six triangles within the thickness of the start, on the side away from the line.
    for (std::size_t t = 0; t < 6; ++t) {
        for (const Vec2 p : Outer(mesh, t, {0, 0})) {
            // The cap radius equals the full thickness, so thickness 2 reaches 2 units to each
            // side of the centre line.
            EXPECT_NEAR(std::hypot(p.x, p.y), 2, 1e-4);
            EXPECT_LE(p.x, 1e-4);
        }
    }
    // A left turn at (10, 0): its joint lies on the right of the travel, below and past the corner.
    for (std::size_t t = 6 + 4; t < 6 + 4 + 6; ++t) {
        // Triangles 10 to 15 are the joint: the start cap takes 0 to 5 and the two quads 6 to 9.
        // Changing the order of emission breaks these offsets even if the picture stays the same.
        for (const Vec2 p : Outer(mesh, t, {10, 0})) {
            EXPECT_GE(p.x, 10 - 1e-4);
            EXPECT_LE(p.y, 1e-4);
            EXPECT_NEAR(std::hypot(p.x - 10, p.y), 2, 1e-4);
        }
    }
    // A right turn: on the left of the travel, above and past the corner.
    const engine::MeshBuffer right = Build({{0, 0}, {10, 0}, {10, -10}}, 6);
    for (std::size_t t = 6 + 4; t < 6 + 4 + 6; ++t) {
        for (const Vec2 p : Outer(right, t, {10, 0})) {
            EXPECT_GE(p.x, 10 - 1e-4);
            EXPECT_GE(p.y, -1e-4);
        }
    }
}

TEST(UILine, SetPointsDropsRepeatsAndBothLinesDrawThroughTheSameBuilder) {
    KitApp kit;
    // Unqualified UILine resolves to the one in the enclosing Vexmoor::Words namespace; the
    // selection line must be written as Glyphweave::UILine.
    auto* background = engine::Object::Create("dots")->AddComponent<UILine>();
    background->thickness = 2;
    background->lineRoundness = 4;
    const Points twice{{3, 3}, {3, 3}};
    background->SetPoints(twice);
    // The two equal points collapse into one, and a single point produces no geometry.
    EXPECT_EQ(background->LinePoints(), (Points{{3, 3}}));
    EXPECT_TRUE(background->Mesh().vertices.empty());
    const Points path{{0, 0}, {10, 0}, {10, 0}, {10, 10}};
    background->SetPoints(path);
    EXPECT_EQ(background->LinePoints().size(), 3u);
    // The reference is built from the path without its repeat, so this also shows that the dropped
    // point leaves no extra triangles.
    EXPECT_EQ(Triangles(background->Mesh()), Triangles(Build({{0, 0}, {10, 0}, {10, 10}}, 4)));

    const engine::TypeRegistry& types = kit.t.app->Types();
    // Both classes share a short name, so the registry must give the plain key to one and a
    // qualified key to the other, without logging a clash.
    EXPECT_EQ(types.Find("UILine"), &engine::TypeOf<Glyphweave::UILine>()) << "scene data's UILine is the selection line";
    EXPECT_EQ(types.Find("Vexmoor.Words.UILine"), &engine::TypeOf<UILine>());
    EXPECT_FALSE(kit.t.log.Contains("Two types are named"));

    auto* selection = engine::Object::Create("selection")->AddComponent<Glyphweave::UILine>();
    selection->thickness = 2;
    selection->lineRoundness = 4;
    selection->SetPoints(path);
    // Equal indices mean the same triangles in the same order; vertex positions are not compared
    // here.
    EXPECT_EQ(selection->Mesh().indices, background->Mesh().indices);
}

TEST(SelectionLine, SmoothingResamplesThreeOrMorePointsAndLeavesTwoStraight) {
    KitApp kit;
    auto* line = engine::Object::Create("selection")->AddComponent<Glyphweave::UILine>();
    line->cubicSpline = true;
    line->cubicSplinePoints = 12;
    const Points two{{0, 0}, {50, 50}};
    line->SetPoints(two);
    // Two points come back unchanged even though smoothing is on and 12 samples are requested.
    EXPECT_EQ(line->LinePoints(), two);

    const Points three{{0, 0}, {40, 30}, {80, 0}};
    line->SetPoints(three);
    ASSERT_EQ(line->LinePoints().size(), 12u);
    EXPECT_NEAR(line->LinePoints().front().x, 0, 1e-3);
    EXPECT_NEAR(line->LinePoints().back().x, 80, 1e-3);
    EXPECT_NEAR(line->LinePoints().back().y, 0, 1e-3);
    // Twelve samples have no exact middle; index 6 is the first one past it. The bound of 20
    // leaves room below the middle point's height of 30.
    EXPECT_GT(line->LinePoints()[6].y, 20) << "the smoothed line still passes high near the middle";

    // Fewer samples than input points. SetPoints writes the raised count back into the public
    // field, so it changes the component's setting and not just this one result.
    line->cubicSplinePoints = 2;
    const Points five{{0, 0}, {10, 5}, {20, 0}, {30, 5}, {40, 0}};
    line->SetPoints(five);
    EXPECT_EQ(line->cubicSplinePoints, 5) << "raised to the point count, and kept";
    EXPECT_EQ(line->LinePoints().size(), 5u);
}

TEST(CubicSpline, FitsThroughTheKnotsWithNaturalOrGivenEnds) {
    const std::vector<float> x{0, 1, 2}, y{0, 1, 0};
    Glyphweave::CubicSpline spline(x, y);
    const std::vector<float> at{0, 0.5f, 1, 1.5f, 2};
    const std::vector<float> values = spline.Eval(at);
    // With natural ends the second derivative is 0 at both outer knots, and at the middle one 4m =
    // 6(-1 - 1), so m = -3. Halfway along a piece the value is the chord's 0.5 plus 3/16, which is
    // 0.6875.
    const float expected[] = {0, 0.6875f, 1, 0.6875f, 0};
    for (std::size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(values[i], expected[i], 1e-5) << at[i];
    EXPECT_NEAR(spline.EvalSlope(std::vector<float>{1})[0], 0, 1e-5);

    // The knots lie on y = 2x + 1. A natural spline through collinear knots is that line, so 1, 4
    // and 6 must give 3, 9 and 13.
    const std::vector<float> lineX{0, 2, 5}, lineY{1, 5, 11};
    const std::vector<float> onLine = Glyphweave::CubicSpline::Compute(lineX, lineY, std::vector<float>{1, 4, 6});
    EXPECT_NEAR(onLine[0], 3, 1e-5);
    EXPECT_NEAR(onLine[1], 9, 1e-5);
    EXPECT_NEAR(onLine[2], 13, 1e-5) << "beyond the last knot the last piece goes on";
    // The last two arguments are the slopes at the first and last knot, read back below.
    Glyphweave::CubicSpline sloped(x, y, 4, -4);
    EXPECT_NEAR(sloped.EvalSlope(std::vector<float>{0, 2})[0], 4, 1e-4);
    EXPECT_NEAR(sloped.EvalSlope(std::vector<float>{0, 2})[1], -4, 1e-4);

    std::vector<float> xs, ys;
    // x stays at 3 for the last two points, so y cannot be fitted as a function of x; the
    // parametric fit handles both coordinates and returns 6 samples ending on the last point.
    Glyphweave::CubicSpline::FitParametric(std::vector<float>{0, 3, 3}, std::vector<float>{0, 0, 4}, 6, xs, ys);
    ASSERT_EQ(xs.size(), 6u);
    EXPECT_NEAR(xs.back(), 3, 1e-4);
    EXPECT_NEAR(ys.back(), 4, 1e-4);
}

TEST(CubicSpline, RefusesWhatItCannotDo) {
    const std::vector<float> x{0, 1, 2}, y{0, 1, 0};
    Glyphweave::CubicSpline unfitted;
    EXPECT_THROW(unfitted.Eval(x), std::logic_error);
    EXPECT_THROW(Glyphweave::CubicSpline(x, y, INFINITY), std::invalid_argument);
    Glyphweave::CubicSpline spline(x, y);
    // Sample positions must not go backwards: 1.5 followed by 0.5 is refused, though both lie
    // inside the knots.
    EXPECT_THROW(spline.Eval(std::vector<float>{1.5f, 0.5f}), std::invalid_argument);
    std::vector<float> xs, ys;
    // The trailing pair 0, 0 is what gets refused; the earlier parametric call omits it.
    EXPECT_THROW(Glyphweave::CubicSpline::FitParametric(x, y, 4, xs, ys, 0, 0), std::invalid_argument);
}

TEST(TriDiagonalMatrixF, SolvesReadsAndPrintsOnlyItsThreeDiagonals) {
    Glyphweave::TriDiagonalMatrixF m(3);
    for (int i = 0; i < 3; ++i) m.Set(i, i, 4);
    m.Set(1, 0, 1);
    m.Set(2, 1, 1);
    m.Set(0, 1, 1);
    m.Set(1, 2, 1);
    // Outside the three diagonals, writing throws while reading gives 0.
    EXPECT_THROW(m.Set(0, 2, 1), std::invalid_argument);
    EXPECT_EQ(m(2, 0), 0);
    // The right side holds the row sums 4 + 1, 1 + 4 + 1 and 1 + 4, so the solution is all ones.
    const std::vector<float> solved = m.Solve(std::vector<float>{5, 6, 5});
    for (const float v : solved) EXPECT_NEAR(v, 1, 1e-6);
    EXPECT_THROW(m.Solve(std::vector<float>{1, 2}), std::invalid_argument);
    // The prefix starts each row and the format applies to each element, including the zeros off
    // the diagonals.
    EXPECT_EQ(m.ToDisplayString(":.1f", "> "), "> 4.0, 1.0, 0.0\n> 1.0, 4.0, 1.0\n> 0.0, 1.0, 4.0\n");
    EXPECT_EQ(Glyphweave::TriDiagonalMatrixF(0).ToDisplayString("", ""), "0x0 Matrix");
}

}  // namespace
}  // namespace Vexmoor::Words::Testing
