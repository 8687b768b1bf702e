/*
 * Small, mostly pure calculations on numbers, angles and 2D curves. Only RandomCircle and the
 * GetUniqRandomNumber pair draw on the engine's random source, so their results can differ between
 * calls.
 */
#include "framework/utils/math_utils.h"

#include <cmath>

#include "engine/core/random.h"

namespace Vexmoor::Utils {
namespace {
constexpr float kDegreesToRadians = 0.017453292f;
}  // namespace

base::Vec3 MathUtils::AbsVector(base::Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

std::int32_t MathUtils::Abs(std::int32_t value) {
    // Two's complement negation: the smallest value stays itself.
    return value < 0 ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(value)) : value;
}

float MathUtils::GetPercent(std::int32_t current, float maximum) {
    // A zero maximum gives 0 instead of dividing; 1 of 4 gives 25.
    return maximum == 0 ? 0.0f : static_cast<float>(current) / maximum * 100.0f;
}

base::Vec2 MathUtils::GetBezierQuadraticPoint(base::Vec2 start, base::Vec2 middle, base::Vec2 end, float t) {
    const float u = 1 - t;
    // The three weights add up to 1: at t = 0.5 they are 0.25, 0.5 and 0.25.
    return start * (u * u) + middle * (2 * t * u) + end * (t * t);
}

std::vector<base::Vec2> MathUtils::GetBezierQuadraticPoints(float x0, float y0, float x1, float y1, float x2, float y2,
                                                            float step) {
    std::vector<base::Vec2> points;
    // Written as a negation so that NaN is turned away along with zero and negative steps; a zero
    // step would never end the loop. The end point appears only if the steps land on 1: a step of
    // 0.25 gives five points, while 0.4 stops at 0.8.
    if (!(step > 0)) return points;
    for (float t = 0; t <= 1; t += step) points.push_back(GetBezierQuadraticPoint({x0, y0}, {x1, y1}, {x2, y2}, t));
    return points;
}

base::Vec2 MathUtils::RandomCircle(base::Vec3 centre, float radius, float angle) {
    // Zero, a negative angle or NaN asks for a random one. Angles run from the y axis towards x,
    // so 90 lands to the right of the centre.
    if (!(angle > 0)) angle = engine::Random::Value() * 360.0f;
    const float a = angle * kDegreesToRadians;
    return {centre.x + std::sin(a) * radius, centre.y + std::cos(a) * radius};
}

float MathUtils::ClampAngle(float angle, float min, float max) {
    // Takes off one turn at most: 400 becomes 40, but 800 becomes 440 before the clamp.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

float MathUtils::Remap(float value, float from1, float to1, float from2, float to2) {
    // Not clamped: from 0..10 to 100..200, 5 gives 150 and 15 gives 250. The source range must not
    // be empty, as its length divides.
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

std::int32_t MathUtils::GetUniqRandomNumber(std::int32_t min, std::int32_t max, std::int32_t previous) {
    // Starting from the previous value forces at least one draw. The range must hold some other
    // value for the loop to end.
    std::int32_t value = previous;
    while (value == previous) value = engine::Random::Range(min, max);
    return value;
}

float MathUtils::GetUniqRandomNumber(float min, float max, float previous) {
    float value = previous;
    while (value == previous) value = engine::Random::Range(min, max);
    return value;
}

}  // namespace Vexmoor::Utils

namespace Vexmoor {

base::Vec2 Vector2Extension::Rotate(base::Vec2 v, float degrees) {
    const float a = degrees * 0.017453292f;  // degrees to radians
    const float c = std::cos(a), s = std::sin(a);
    // Turns from the x axis towards y: (1, 0) by 90 degrees gives about (0, 1).
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace Vexmoor
