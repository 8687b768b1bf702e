/*
 * Checks exact decimal numbers whose digits must fit a signed 64-bit integer, with at most 18
 * places after the point. Text goes in through Parse and comes back through ToString, which keeps
 * trailing zeros. The last test moves the point and cuts the rest off, the way a price becomes a
 * whole count of minor units.
 */
#include "base/decimal.h"

#include <gtest/gtest.h>

namespace base {
namespace {

Decimal D(const char* text) {
    return *Decimal::Parse(text);
}

TEST(Decimal, ParsesAndPrintsExactly) {
    const struct {
        const char* text;
        const char* printed;
    } cases[] = {{"19.99", "19.99"},
                 {"1.10", "1.10"},
                 {"-0.5", "-0.5"},
                 {"+3", "3"},
                 {" 7 ", "7"},
                 {".25", "0.25"},
                 {"2.", "2"},
                 {"0.000000000000000001", "0.000000000000000001"},
                 {"-9223372036854775808", "-9223372036854775808"}};
    for (const auto& c : cases) {
        const auto value = Decimal::Parse(c.text);
        ASSERT_TRUE(value) << c.text;
        EXPECT_EQ(value->ToString(), c.printed);
    }
    // 9223372036854775808 is one above the largest 64-bit value, and the last text has 19 places.
    for (const char* bad : {"", "-", ".", "1,99", "1e5", "1.2.3", "abc", "9223372036854775808", "--1",
                            "0.0000000000000000001"}) {
        EXPECT_EQ(Decimal::Parse(bad), std::nullopt) << bad;
    }
    EXPECT_EQ(D("1.10"), D("1.1"));
    EXPECT_LT(D("-2"), D("-1.99"));
    // The places must be aligned before comparing: as bare digits, 3 would come below 29.
    EXPECT_GT(D("0.3"), D("0.29"));
    EXPECT_DOUBLE_EQ(D("19.99").ToDouble(), 19.99);
}

TEST(Decimal, FromFloatKeepsWhatAFloatCarries) {
    EXPECT_EQ(Decimal::FromFloat(0.99f)->ToString(), "0.99");
    EXPECT_EQ(Decimal::FromFloat(19.99f)->ToString(), "19.99");
    EXPECT_EQ(Decimal::FromFloat(1.0f / 3)->ToString(), "0.3333333");
    // Seven significant digits are kept, so the eighth digit of 16777216 is rounded away.
    EXPECT_EQ(Decimal::FromFloat(16777216.0f)->ToString(), "16777220");
}

TEST(Decimal, MinorUnits) {
    const struct {
        const char* price;
        int digits;
        std::int64_t truncated;
    } cases[] = {
        {"0.99", 2, 99},    {"2.99", 0, 2},     {"19.99", 2, 1999}, {"120", 0, 120},  {"1.005", 2, 100},
        {"-1.005", 2, -100}, {"2.5", 0, 2},     {"-2.5", 0, -2},    {"0.125", 3, 125}, {"4.35", 3, 4350},
        {"0.4999", 0, 0},
    };
    for (const auto& c : cases) {
        // 1.005 becomes 100.5 and is cut to 100; -1.005 gives -100, as the cut goes toward zero.
        const auto scaled = D(c.price).ScaleByPowerOfTen(c.digits);
        ASSERT_TRUE(scaled) << c.price;
        EXPECT_EQ(scaled->Truncate(), c.truncated) << c.price;
    }
    // The float nearest 4.35 lies slightly below it, so cutting its exact value times 100 would
    // give 434.
    EXPECT_EQ(Decimal::FromFloat(4.35f)->ScaleByPowerOfTen(2)->Truncate(), 435);
    EXPECT_EQ(D("1.5").ScaleByPowerOfTen(-2)->ToString(), "0.015");
    EXPECT_EQ(D("9223372036854775807").ScaleByPowerOfTen(1), std::nullopt);
    EXPECT_EQ(D("1").ScaleByPowerOfTen(-19), std::nullopt);
}

}  // namespace
}  // namespace base
