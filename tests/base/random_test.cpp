/*
 * Checks a seeded generator in two ways. Literal outputs fix the exact sequence for a seed, and
 * large samples check the spread of ranges, chances and shuffles. The seeds are constant, so the
 * sampled tests give the same result on each run despite their tolerances.
 */
#include "base/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace base {
namespace {

TEST(Random, SameSeedSameSequenceEverywhere) {
    // Pinned outputs: a change here would change every replayed run and saved seed.
    Random r(42);
    EXPECT_EQ(r.Next(), 0x15780b2e0c2ec716ULL);
    EXPECT_EQ(r.Next(), 0x6104d9866d113a7eULL);
    EXPECT_EQ(r.Next(), 0xae17533239e499a1ULL);

    Random q(7);
    std::vector<int> ints;
    for (int i = 0; i < 6; ++i) ints.push_back(q.Int(-3, 4));
    EXPECT_EQ(ints, (std::vector<int>{-3, 3, -2, -2, 3, 2}));
    Random f(7);
    EXPECT_FLOAT_EQ(f.Float(-1, 1), 0.993725419f);

    Random a(5), b(5), c(6);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Next(), b.Next());
    EXPECT_NE(Random(5).Next(), c.Next());
}

TEST(Random, RangesStayInsideAndCoverTheirEnds) {
    Random r(1);
    // The range holds the seven values -3 to 3, so 70000 draws should give about 10000 each;
    // adding 3 turns a value into its index.
    std::array<int, 7> counts{};
    for (int i = 0; i < 70000; ++i) {
        const int v = r.Int(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        ++counts[static_cast<std::size_t>(v + 3)];
    }
    for (const int count : counts) EXPECT_NEAR(count, 10000, 600);
    // An empty or reversed integer range gives back its first argument.
    EXPECT_EQ(r.Int(5, 5), 5);
    EXPECT_EQ(r.Int(5, 2), 5);
    for (int i = 0; i < 1000; ++i) {
        // The width of this range is 4294967295, which does not fit an int, so computing it as one
        // would overflow.
        const int v = r.Int(INT32_MIN, INT32_MAX);
        ASSERT_LT(v, INT32_MAX);
    }

    for (int i = 0; i < 10000; ++i) {
        const float v = r.Float(2.0f, 3.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 3.0f);
        // Unlike Int, Float takes its ends in either order. Its upper end can be drawn, while
        // Double01 stays below 1.
        const float w = r.Float(3.0f, -3.0f);
        ASSERT_GE(w, -3.0f);
        ASSERT_LE(w, 3.0f);
        const double d = r.Double01();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
    EXPECT_EQ(r.Float(4.0f, 4.0f), 4.0f);

    // Both ends of a real range are drawn; with a fixed seed this ends within a few ten million draws.
    bool sawZero = false, sawOne = false;
    for (int i = 0; i < (1 << 27) && !(sawZero && sawOne); ++i) {
        const float v = r.Float(0.0f, 1.0f);
        sawZero |= v == 0.0f;
        sawOne |= v == 1.0f;
    }
    EXPECT_TRUE(sawZero);
    EXPECT_TRUE(sawOne);
}

TEST(Random, ChanceAndShuffle) {
    Random r(3);
    int hits = 0;
    for (int i = 0; i < 10000; ++i) hits += r.Chance(0.25) ? 1 : 0;
    EXPECT_NEAR(hits, 2500, 200);
    for (int i = 0; i < 100; ++i) {
        EXPECT_FALSE(r.Chance(0.0));
        EXPECT_TRUE(r.Chance(1.0));
    }

    std::vector<int> items(10);
    std::iota(items.begin(), items.end(), 0);
    auto shuffled = items;
    r.Shuffle(std::span(shuffled));
    EXPECT_NE(shuffled, items);
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), items.begin()));

    // Every one of the six orders of three items comes up about equally often.
    std::array<int, 6> orders{};
    for (int i = 0; i < 60000; ++i) {
        std::array<int, 3> three{0, 1, 2};
        r.Shuffle(std::span(three));
        // The first item and the order of the other two identify the arrangement: {2,0,1} gives 4
        // and {2,1,0} gives 5.
        ++orders[static_cast<std::size_t>(three[0] * 2 + (three[1] > three[2] ? 1 : 0))];
    }
    // Swapping each place with any of the three would give 27 equal paths, which six orders cannot
    // share evenly: counts would be near 8889 or 11111.
    for (const int count : orders) EXPECT_NEAR(count, 10000, 600);

    // Shuffling nothing or a single item must work without reading past the end.
    std::vector<int> none;
    r.Shuffle(std::span(none));
    std::array<int, 1> one{9};
    r.Shuffle(std::span(one));
    EXPECT_EQ(one[0], 9);
}

}  // namespace
}  // namespace base
