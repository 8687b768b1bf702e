/*
 * Checks text helpers that work on UTF-8 by code point and report bad input through empty results,
 * not exceptions. The first tests cover decoding, slicing and letter case, where broken bytes have
 * to be survived. The rest cover trimming, splitting and paths, then number parsing, the shortest
 * number text that reads back the same, and templates with numbered holes.
 */
#include "base/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace base {
namespace {

TEST(Text, CodePointsCountSliceAndSurviveBrokenBytes) {
    const std::string word = "h\xC3\xA9llo \xF0\x9F\x98\x80!";  // héllo 😀!
    // Twelve bytes but eight code points: é takes two bytes and the emoji four.
    EXPECT_EQ(CodePointCount(word), 8u);
    EXPECT_EQ(DecodeUtf8(word), U"h\u00E9llo \U0001F600!");
    EXPECT_EQ(EncodeUtf8(DecodeUtf8(word)), word);
    EXPECT_EQ(CodePointAt(word, 1), U'\u00E9');
    EXPECT_EQ(CodePointAt(word, 6), U'\U0001F600');
    // Index 8 is one past the last code point, so there is nothing to return.
    EXPECT_EQ(CodePointAt(word, 8), std::nullopt);
    EXPECT_EQ(SubstringByCodePoints(word, 1, 4), "\xC3\xA9llo");
    EXPECT_EQ(SubstringByCodePoints(word, 6), "\xF0\x9F\x98\x80!");
    EXPECT_EQ(SubstringByCodePoints(word, 20), "");
    EXPECT_EQ(CodePointCount(""), 0u);

    // A lone continuation byte, a truncated sequence, an overlong form and a surrogate: each bad
    // byte is one replacement letter.
    const std::string broken =
        "a\x80"
        "b\xC3"
        "c\xC0\xAF"
        "\xED\xA0\x80";
    EXPECT_FALSE(IsValidUtf8(broken));
    EXPECT_TRUE(IsValidUtf8(word));
    // Seven bad bytes give seven replacement letters; the five at the end are two from the
    // overlong form and three from the surrogate.
    EXPECT_EQ(DecodeUtf8(broken), U"a\uFFFDb\uFFFDc\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD");
    // A slice of broken text returns the replacement letter's three bytes, not the raw byte 0x80.
    EXPECT_EQ(SubstringByCodePoints(broken, 1, 1), "\xEF\xBF\xBD");
    EXPECT_EQ(EncodeUtf8(U"\x110000"), "\xEF\xBF\xBD");
}

TEST(Text, CaseMappingAndCaseInsensitiveEquality) {
    // ß stays as it is, since its usual upper form SS would be two letters.
    EXPECT_EQ(ToUpper("stra\xC3\x9F"
                      "e \xC3\xA4\xC3\xB6\xC3\xBC abc"),
              "STRA\xC3\x9F"
              "E \xC3\x84\xC3\x96\xC3\x9C ABC");
    EXPECT_EQ(ToLower("\xD0\x9C\xD0\x98\xD0\xA0 ABC"), "\xD0\xBC\xD0\xB8\xD1\x80 abc");  // МИР
    EXPECT_EQ(ToUpper(U'\u00E9'), U'\u00C9');
    EXPECT_EQ(ToLower(U'Z'), U'z');
    EXPECT_EQ(ToLower(U'1'), U'1');

    EXPECT_TRUE(EqualsIgnoreCaseAscii("Coins", "cOINS"));
    EXPECT_FALSE(EqualsIgnoreCaseAscii("Coins", "Coin"));
    // The ASCII comparison folds only A to Z, so Ä and ä differ here and match in the full
    // comparison below.
    EXPECT_FALSE(EqualsIgnoreCaseAscii("\xC3\x84", "\xC3\xA4"));
    EXPECT_TRUE(EqualsIgnoreCase("\xC3\x84PFEL", "\xC3\xA4pfel"));
    EXPECT_FALSE(EqualsIgnoreCase("\xC3\x84PFEL", "\xC3\xA4pfe"));
    EXPECT_TRUE(EqualsIgnoreCase("", ""));
}

TEST(Text, TrimSplitJoinPathReplace) {
    EXPECT_EQ(Trim("  \t a b \r\n"), "a b");
    EXPECT_EQ(Trim("\xC2\xA0\xE2\x80\x83word\xE3\x80\x80"), "word");  // no-break, em and ideographic spaces
    EXPECT_EQ(Trim("   "), "");
    // A lone 0x80 is not taken for a space, though some of the spaces above end in that byte.
    EXPECT_EQ(Trim("x\x80"), "x\x80");

    EXPECT_EQ(Split("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
    // Empty pieces are kept, so even empty text yields one piece and the result is not an empty
    // list.
    EXPECT_EQ(Split("", ','), (std::vector<std::string>{""}));
    EXPECT_EQ(Split("Currencies/currency_values/0", "/"),
              (std::vector<std::string>{"Currencies", "currency_values", "0"}));
    EXPECT_EQ(Split("a<>b<>", "<>"), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(Split("abc", ""), (std::vector<std::string>{"abc"}));
    EXPECT_EQ(JoinPath("data", "save.json"), "data/save.json");
    EXPECT_EQ(JoinPath("data/", "save.json"), "data/save.json");
    // An empty folder adds no slash, which would turn a relative path into an absolute one.
    EXPECT_EQ(JoinPath("", "save.json"), "save.json");
    EXPECT_EQ(JoinPath("/", "save.json"), "/save.json");

    EXPECT_EQ(Replace("{bulk}/bulk/x", "/bulk", ""), "{bulk}/x");
    // The search goes on after each match: the first two letters become b and the last a is left.
    EXPECT_EQ(Replace("aaa", "aa", "b"), "ba");
    // An empty pattern matches nothing, just as the empty separator above leaves the text whole.
    EXPECT_EQ(Replace("abc", "", "x"), "abc");
    EXPECT_TRUE(StartsWith("road_12", "road_"));
    EXPECT_TRUE(EndsWith("file.meta", ".meta"));
    EXPECT_TRUE(Contains("VDLSDK_USER_ID", "USER"));
    EXPECT_FALSE(Contains("abc", "abcd"));
}

TEST(Text, ParsingNeverThrowsAndRejectsJunk) {
    EXPECT_EQ(ParseInt32("42"), 42);
    EXPECT_EQ(ParseInt32(" -7 "), -7);
    EXPECT_EQ(ParseInt32("+180"), 180);
    EXPECT_EQ(ParseInt32("2147483647"), 2147483647);
    EXPECT_EQ(ParseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    // 2147483648 is one above the largest int. One sign is allowed, and spaces may stand around
    // the number but not inside it.
    for (const char* bad : {"", " ", "2147483648", "12a", "1.5", "+-1", "--1", "0x10", "1 2", "+"}) {
        EXPECT_EQ(ParseInt32(bad), std::nullopt) << bad;
    }
    EXPECT_EQ(ParseDouble("0.99"), 0.99);
    EXPECT_EQ(ParseDouble("-1.5e3"), -1500.0);
    EXPECT_EQ(ParseDouble(" +2 "), 2.0);
    // Words for infinity and not-a-number are refused, and so is 1e999, which is too large for a
    // double.
    for (const char* bad : {"", "1,5", "nan", "inf", "1e999", "1.2.3", "abc", "."}) {
        EXPECT_EQ(ParseDouble(bad), std::nullopt) << bad;
    }
}

TEST(Text, FloatTextIsShortestRoundTrip) {
    const struct {
        // The choice of exponent form depends on digits as well as size: 1e15 has one significant
        // digit and gets an exponent, while 1234567890123456 needs its sixteen and stays plain.
        double value;
        const char* text;
    } doubles[] = {
        {0, "0"},
        {-0.0, "-0"},
        {3, "3"},
        {-60, "-60"},
        {2.5, "2.5"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3, "0.3333333333333333"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {0.000123, "0.000123"},
        {1.5e-7, "1.5E-07"},
        {1e14, "100000000000000"},
        {1e15, "1E+15"},
        {1.5e15, "1.5E+15"},
        {1234567890123456.0, "1234567890123456"},
        {12345678901234567890.0, "1.2345678901234567E+19"},
        {1e100, "1E+100"},
        {5e-324, "5E-324"},
        {1.7976931348623157e308, "1.7976931348623157E+308"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
        {std::nan(""), "NaN"},
    };
    for (const auto& c : doubles) EXPECT_EQ(FormatDouble(c.value), c.text) << c.text;

    const struct {
        // Floats need their own shortest digits: 0.1f widened to a double would print as
        // 0.10000000149011612.
        float value;
        const char* text;
    } floats[] = {
        {2.5f, "2.5"},
        {0.1f, "0.1"},
        {1.0f / 3, "0.33333334"},
        {3.0f, "3"},
        {1234567.0f, "1234567"},
        {1e7f, "1E+07"},
        {16777216.0f, "16777216"},
        {0.00001f, "1E-05"},
        {2.345f, "2.345"},
        {3.4028235e38f, "3.4028235E+38"},
    };
    for (const auto& c : floats) EXPECT_EQ(FormatFloat(c.value), c.text) << c.text;
}

TEST(Text, CompositeFormatting) {
    const std::vector<std::string> five{"5"};
    const std::vector<std::string> two{"a", "\xC3\xA9"};
    EXPECT_EQ(FormatComposite("Level {0}", five), "Level 5");
    EXPECT_EQ(FormatComposite("{1}{0}{1}", two),
              "\xC3\xA9"
              "a\xC3\xA9");
    EXPECT_EQ(FormatComposite("{{0}} {0}%", five), "{0} 5%");
    // A positive width pads on the left and a negative one on the right. Width counts code points,
    // so the two-byte é gets two spaces.
    EXPECT_EQ(FormatComposite("[{0,3}|{1,-3}]", two), "[  a|\xC3\xA9  ]");
    // The format after the colon is accepted but changes nothing, as the arguments are already
    // text.
    EXPECT_EQ(FormatComposite("{0:D2}", five), "5");
    EXPECT_EQ(FormatComposite("no holes", {}), "no holes");
    // A hole beyond the arguments, such as {1} with one value, fails the whole template and leaves
    // no partial text.
    for (const char* bad : {"{0} of {1}", "{", "}", "{x}", "{0", "{ 0}", "{0,}", "a } b", "{0:{}"}) {
        EXPECT_EQ(FormatComposite(bad, five), std::nullopt) << bad;
    }
}

}  // namespace
}  // namespace base
