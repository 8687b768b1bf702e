/*
 * Holds plain value types for 2D and 3D vectors, colours, rectangles, boxes and affine maps, plus
 * a few scalar helpers. The larger types are built on the smaller: rectangles hand out their
 * corners as 2D vectors, boxes do their arithmetic with 3D ones, and affine maps take and give 2D
 * points. Results come back as new values; only the compound assignments and the box's growing
 * calls change an object in place. Equality compares floats exactly, so results that differ by
 * rounding are unequal.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace base {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    // Multiplies component by component and is not a dot product: (2, 3) * (4, 5) gives (8, 15).
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    Vec2 Normalized() const {
        const float length = Length();
        // A vector too short to have a usable direction becomes zero instead of being divided by
        // almost nothing, so callers get a length of about 1 or exactly 0.
        return length > 1e-12f ? *this / length : Vec2{};
    }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // `t` is not clamped: 1.5 goes half the distance again past `b`.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Explicit, so that a 2D vector never turns into a 3D one unnoticed.
    constexpr explicit Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

    constexpr Vec2 XY() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

/// A colour of four floats from 0 to 1, not premultiplied.
struct Color {
    // A default colour is opaque white, which leaves another colour unchanged when the two are
    // multiplied.
    float r = 1, g = 1, b = 1, a = 1;

    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Magenta() { return {1, 0, 1, 1}; }
    /// From 0xRRGGBB or 0xRRGGBBAA written as "#rrggbb" / "#rrggbbaa" by callers.
    static constexpr Color FromRgba8(unsigned r8, unsigned g8, unsigned b8, unsigned a8 = 255) {
        // Dividing by 255 maps 0 to 0 and 255 to exactly 1. Inputs are not clamped, so a channel
        // above 255 comes out above 1.
        return {static_cast<float>(r8) / 255.0f, static_cast<float>(g8) / 255.0f,
                static_cast<float>(b8) / 255.0f, static_cast<float>(a8) / 255.0f};
    }
};

/// An axis-aligned rectangle: x and y are its minimum corner (y grows upwards in UI space).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // All four edges count as inside, so a point on the border shared by two rectangles is in
    // both. A negative width or height contains no point.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    constexpr bool operator==(const Rect&) const = default;
    static constexpr Rect FromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    static constexpr Rect Intersect(const Rect& a, const Rect& b) {
        const Vec2 min{std::max(a.x, b.x), std::max(a.y, b.y)};
        const Vec2 max{std::min(a.xMax(), b.xMax()), std::min(a.yMax(), b.yMax())};
        // Keeps the size from going negative when the rectangles are apart. With x ranges 0..2 and
        // 5..6, min.x is 5 and max.x is 2; the maximum is raised to 5 and the width is 0.
        return FromMinMax(min, {std::max(min.x, max.x), std::max(min.y, max.y)});
    }
};

/// An axis-aligned box in 3D: a centre and a size.
struct Bounds {
    // A default box is a point at the origin, not an empty box: growing it keeps the origin
    // inside. Start from the first point when the origin should not count.
    Vec3 center;
    Vec3 size;

    constexpr Vec3 Extents() const { return size * 0.5f; }
    constexpr Vec3 Min() const { return center - Extents(); }
    constexpr Vec3 Max() const { return center + Extents(); }
    static constexpr Bounds FromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, max - min}; }
    /// Grows to take in a point.
    constexpr void Encapsulate(Vec3 p) {
        // Both corners are read before the box is overwritten. On one axis, centre 0 and size 2
        // span -1..1; taking in 3 gives -1..3, so centre 1 and size 4.
        const Vec3 lo = Min(), hi = Max();
        *this = FromMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
                           {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
    }
    constexpr void Encapsulate(const Bounds& other) {
        // Two opposite corners are enough, because the box is aligned to the axes.
        Encapsulate(other.Min());
        Encapsulate(other.Max());
    }
    constexpr bool operator==(const Bounds&) const = default;
};

/// A 2D affine map: p' = (a·x + c·y + tx, b·x + d·y + ty).
struct Affine2 {
    // The defaults are the identity map. (a, b) is where the x axis goes, (c, d) where the y axis
    // goes.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// this ∘ o: applies o first.
    constexpr Affine2 operator*(const Affine2& o) const {
        // Translate({1, 0}) * Scale({2, 2}) has a = 2 and tx = 1, so x = 3 is scaled to 6 and then
        // moved to 7.
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr Affine2 Inverse() const {
        const float det = a * d - b * c;
        // A map that flattens the plane has no inverse; the identity is returned, with no sign of
        // failure.
        if (det == 0) return {};
        const float inv = 1.0f / det;
        // The offset is the old one negated and taken through the inverted linear part. Scale 2
        // with tx = 6 inverts to scale 0.5 with tx = -3, which takes 10 back to 2.
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    constexpr bool operator==(const Affine2&) const = default;

    static Affine2 Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    /// Translation, then rotation about the origin, then scale: the order of a transform's parts.
    static Affine2 Trs(Vec2 translation, float degrees, Vec2 scale) {
        if (degrees == 0) return {scale.x, 0, 0, scale.y, translation.x, translation.y};
        const float r = degrees * kDegToRad;
        const float cs = std::cos(r), sn = std::sin(r);
        // Points are scaled first, then rotated, then moved: at 90 degrees with scale (2, 1), the
        // point (1, 0) lands at about (0, 2) plus the translation.
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
    }
};

// NaN fails both comparisons and is returned as it is.
constexpr float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

/// The nearest 32-bit value: what a wider number becomes where the records hold 32 bits.
constexpr std::int32_t SaturateToInt32(std::int64_t v) {
    // Clamping happens in 64 bits, before the cast: 3000000000 gives 2147483647 instead of
    // wrapping to a negative number.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends would divide by zero, so they give 0. The ends may be reversed: from 10 to 0, the
// value 2.5 gives 0.75.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

}  // namespace base
