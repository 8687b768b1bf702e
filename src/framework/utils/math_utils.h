#pragma once

#include <cstdint>
#include <vector>

#include "base/math.h"

namespace Vexmoor::Utils {

/// Arithmetic on values, percentages, curves and angles.
class MathUtils {
public:
    static base::Vec3 AbsVector(base::Vec3 v);
    static std::int32_t Abs(std::int32_t value);
    static float AddPercent(float value, float percent) { return value * percent * 0.01f + value; }
    static float SubtractPercent(float value, float percent) { return value - value * percent * 0.01f; }
    static float CalcPercentValue(float value, float percent) { return value * percent * 0.01f; }
    static float CalcPercent(float value) { return value / 100.0f; }
    /// current / maximum × 100; 0 when the maximum is 0.
    static float GetPercent(std::int32_t current, float maximum);
    /// (1 − t)² · start + 2t(1 − t) · middle + t² · end, t not clamped.
    static base::Vec2 GetBezierQuadraticPoint(base::Vec2 start, base::Vec2 middle, base::Vec2 end, float t);
    /// Points for t = 0, step, 2·step … while t ≤ 1 by repeated addition; step must be above 0.
    static std::vector<base::Vec2> GetBezierQuadraticPoints(float x0, float y0, float x1, float y1, float x2, float y2,
                                                            float step);
    /// The point at an angle in degrees from +y towards +x; a random angle when not above 0.
    static base::Vec2 RandomCircle(base::Vec3 centre, float radius, float angle);
    static float ClampAngle(float angle, float min, float max);
    static float Remap(float value, float from1, float to1, float from2, float to2);
    static std::int32_t GetUniqRandomNumber(std::int32_t min, std::int32_t max, std::int32_t previous);
    static float GetUniqRandomNumber(float min, float max, float previous);
};

}  // namespace Vexmoor::Utils

namespace Vexmoor {

class Vector2Extension {
public:
    /// Rotates counter-clockwise by degrees.
    static base::Vec2 Rotate(base::Vec2 v, float degrees);
};

}  // namespace Vexmoor
