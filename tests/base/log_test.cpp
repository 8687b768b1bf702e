/*
 * Sends valid and broken UTF-8 through a warning and checks that a sink receives valid text, with
 * each bad byte spelled out as a backslash, x and two hex digits.
 */
#include "base/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"

namespace {

TEST(Log, BytesThatAreNotTextReachEverySinkEscaped) {
    std::vector<std::string> lines;
    const base::ScopedLogSink sink([&](base::LogLevel, std::string_view text) { lines.emplace_back(text); });
    struct Case {
        std::string written, read;
    };
    // The broken rows are stray bytes, a sequence cut short, an overlong form, a surrogate, and a
    // continuation byte after a complete emoji.
    for (const Case& c : {Case{"plain \xC3\xA9t\xC3\xA9", "plain \xC3\xA9t\xC3\xA9"},
                          Case{"raw \xFF\xFE!", "raw \\xFF\\xFE!"},
                          Case{"cut \xE2\x82", "cut \\xE2\\x82"},
                          Case{"overlong \xC0\xAF and a surrogate \xED\xA0\x80", "overlong \\xC0\\xAF and a surrogate \\xED\\xA0\\x80"},
                          Case{"after \xF0\x9F\x98\x80\x80", "after \xF0\x9F\x98\x80\\x80"}}) {
        lines.clear();
        base::Log::Warning(c.written);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], c.read);
        EXPECT_TRUE(base::IsValidUtf8(lines[0]));
    }
}

}  // namespace
