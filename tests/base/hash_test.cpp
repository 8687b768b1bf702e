/*
 * Compares digests with published test values, holds Base64 to one accepted spelling per byte
 * string, and checks the shape of random GUIDs. Random output has no expected value, so those
 * tests look at length, format and the absence of repeats.
 */
#include "base/hash.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace base {
namespace {

TEST(Hash, DigestsMatchKnownAnswers) {
    EXPECT_EQ(Md5HexLower(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5HexLower("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(HexUpper(Md5("abc")), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(HexLower(Sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(HexLower(Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(AsciiMd5HexLower("https://a.b/c.png"), Md5HexLower("https://a.b/c.png"));
    // Characters outside ASCII are hashed as question marks, one for each UTF-16 unit: é gives
    // one, the emoji gives two.
    EXPECT_EQ(AsciiMd5HexLower("caf\xC3\xA9 \xF0\x9F\x98\x80"), Md5HexLower("caf? ??"));
    const std::uint8_t zero = 0;
    EXPECT_EQ(HexLower(Md5(std::span(&zero, 1))), "93b885adfe0da089cdf634904fd59f71");
}

TEST(Hash, Base64RoundTripsAndRejectsBadText) {
    const struct {
        const char* text;
        const char* encoded;
    } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Base64Encode(std::string_view(c.text)), c.encoded);
        const auto decoded = Base64Decode(c.encoded);
        ASSERT_TRUE(decoded) << c.encoded;
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), c.text);
    }
    // These bytes start with the six-bit groups 62 and 63, which the standard alphabet writes as +
    // and / and the URL form writes differently.
    const std::vector<std::uint8_t> bytes{0xFB, 0xFF, 0x00, 0x80};
    EXPECT_EQ(Base64Encode(bytes), "+/8AgA==");
    EXPECT_EQ(Base64Decode("+/8AgA=="), bytes);
    // Zh== and Zm9= have the right length and padding, but the bits left over after the last byte
    // are not zero: h is 33, binary 100001, and its low four bits belong to no byte.
    for (const char* bad : {"Zg=", "Zg", "Z===", "Zm9v!A==", "Zg==Zm8=", "Zh==", "Zm9=", "=Zm9", "Zm 9v"}) {
        EXPECT_EQ(Base64Decode(bad), std::nullopt) << bad;
    }
}

TEST(Hash, RandomBytesAndGuids) {
    const auto bytes = SecureRandomBytes(32);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 32u);
    EXPECT_NE(bytes, SecureRandomBytes(32));

    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const auto guid = NewGuid();
        ASSERT_TRUE(guid);
        ASSERT_EQ(guid->size(), 36u);
        for (const std::size_t dash : {8u, 13u, 18u, 23u}) EXPECT_EQ((*guid)[dash], '-');
        EXPECT_EQ((*guid)[14], '4');
        // This digit holds the variant: its top two bits are 10, which leaves 8, 9, a or b.
        EXPECT_NE(std::string("89ab").find((*guid)[19]), std::string::npos);
        for (const char c : *guid) EXPECT_TRUE(c == '-' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
        seen.insert(*guid);
    }
    EXPECT_EQ(seen.size(), 50u);
}

}  // namespace
}  // namespace base
