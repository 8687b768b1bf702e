/*
 * Pins the exact bytes produced by the three escapers and by the unescaper. The first table is run
 * in both directions, so a row checks the stored form and the way back from it.
 */
#include "base/url.h"

#include <gtest/gtest.h>

#include <string>

namespace base {
namespace {

TEST(Url, SaveEscapingMatchesTheStoredForm) {
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {R"({"tutorials":[]})", "%7b%22tutorials%22%3a%5b%5d%7d"},
        {"a b+c", "a+b%2bc"},
        {"&;:<>=?/!#%+$,{}|^[]@\"'\\`",
         "%26%3b%3a%3c%3e%3d%3f%2f%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%40%22%27%5c%60"},
        {"AZaz09-._~()*", "AZaz09-._~()*"},
        {"\t\n\x7F", "%09%0a%7f"},
        {"\xC3\xA9", "%c3%a9"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UrlEscape(c.text), c.escaped) << c.text;
        EXPECT_EQ(UrlUnescape(c.escaped), c.text) << c.escaped;
    }
    EXPECT_EQ(UrlUnescape("%7B%C3%A9%7d"), "{\xC3\xA9}");
    // A percent sign without two hex digits behind it stays as it is: in "%41%" the first three
    // characters become A and the last sign is kept.
    EXPECT_EQ(UrlUnescape("100%"), "100%");
    EXPECT_EQ(UrlUnescape("%zz%4"), "%zz%4");
    EXPECT_EQ(UrlUnescape("%41%"), "A%");
}

// Mailto text writes a space as %20 where UrlEscape gives a plus sign; QueryEscape differs again,
// with upper-case hex and escaped parentheses and star.
TEST(Url, MailtoAndQueryEscaping) {
    EXPECT_EQ(MailtoEscape("a b+c"), "a%20b%2bc");
    EXPECT_EQ(MailtoEscape("Support"), "Support");
    EXPECT_EQ(MailtoEscape("\n Describe:"), "%0a%20Describe%3a");

    EXPECT_EQ(QueryEscape("vx_level_completed"), "vx_level_completed");
    EXPECT_EQ(QueryEscape("a&b=c d"), "a%26b%3Dc%20d");
    EXPECT_EQ(QueryEscape("(*)+\xC3\xA9"), "%28%2A%29%2B%C3%A9");
}

}  // namespace
}  // namespace base
