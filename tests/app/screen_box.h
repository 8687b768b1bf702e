/*
 * Turns a rectangle's world corners into an upright box, so that look tests can compare positions
 * and sizes and print them.
 */
#pragma once

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace test {

/// What a look test measures of a view: its extent on screen, in pixels from the bottom left.
struct Box {
    float left, bottom, right, top;
    bool Overlaps(const Box& other) const {
        // Strict comparisons mean touching edges do not overlap: spans 0..10 and 10..20 are apart.
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
};

inline Box OnScreen(const engine::RectTransform& rect) {
    const std::array<base::Vec2, 4> corners = rect.WorldCorners();
    // Starting from a real corner rather than zero keeps the origin out of the box. Taking the
    // extremes of all four also covers a rotated rectangle.
    Box box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const base::Vec2 corner : corners) {
        box.left = std::min(box.left, corner.x);
        box.right = std::max(box.right, corner.x);
        box.bottom = std::min(box.bottom, corner.y);
        box.top = std::max(box.top, corner.y);
    }
    return box;
}
// The object must have a RectTransform, as the pointer is dereferenced unchecked.
inline Box OnScreen(const engine::Object& object) { return OnScreen(*object.Rect()); }

inline std::string Describe(const Box& box) {
    return std::to_string(box.left) + ".." + std::to_string(box.right) + " x " + std::to_string(box.bottom) + ".." +
           std::to_string(box.top);
}

}  // namespace test
