/*
 * Held arrow keys become an acceleration of a third on x and y, while z stays at -1.
 */
#include "desktop/key_tilt.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Arrow = desktop::KeyTilt::Arrow;

TEST(KeyTilt, HeldArrowsTipTheDeviceAThirdOfGravityTheirWay) {
    std::set<Arrow> held;
    // The set is captured by reference, so each case can swap the keys under the same `tilt`.
    desktop::KeyTilt tilt([&held](Arrow a) { return held.count(a) > 0; });
    struct Case {
        std::set<Arrow> keys;
        float x, y;
    };
    const float third = 1.0F / 3.0F;
    // Left and Right cancel out, which leaves Down alone in the last case.
    for (const Case& c : {Case{{}, 0, 0}, Case{{Arrow::Right}, third, 0}, Case{{Arrow::Left, Arrow::Up}, -third, third},
                          Case{{Arrow::Left, Arrow::Right, Arrow::Down}, 0, -third}}) {
        held = c.keys;
        const base::Vec3 a = tilt.Acceleration();
        EXPECT_FLOAT_EQ(a.x, c.x);
        EXPECT_FLOAT_EQ(a.y, c.y);
        EXPECT_FLOAT_EQ(a.z, -1);
    }
}

}  // namespace
