#include "base/json.h"

#include <gtest/gtest.h>

#include <string>

namespace base {
namespace {

TEST(Json, RoundTripKeepsOrderAndKinds) {
    const std::string text = R"({"b":1,"a":[true,null,2.5,"x\n"],"c":{"z":-3}})";
    const auto parsed = Json::Parse(text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Dump(), text);
    EXPECT_TRUE(parsed->Find("b")->IsInt());
    EXPECT_EQ(parsed->Find("c")->Find("z")->AsInt(), -3);
    EXPECT_EQ(parsed->Members().front().first, "b");
}

TEST(Json, DeepAndBrokenInputIsAnErrorNotACrash) {
    const std::string deep(100000, '[');
    Json::ParseError error;
    EXPECT_FALSE(Json::Parse(deep, &error));
    EXPECT_FALSE(error.message.empty());

    for (const char* bad : {"", "{", "{\"a\":}", "[1,]", "nul", "\"\\ud800\"x", "{\"a\" 1}"}) {
        EXPECT_FALSE(Json::Parse(bad)) << bad;
    }
    EXPECT_FALSE(Json::Parse("{\n  \"a\": 1,\n  oops\n}", &error));
    EXPECT_EQ(error.line, 3u);
}

TEST(Json, DumpNeverThrowsOnBadUtf8AndKeepsDoublesDistinct) {
    Json value = Json::MakeObject();
    value["bad"] = std::string("a\xff\xfe" "b");
    value["whole"] = 2.0;
    value["big"] = 1e300;
    const std::string out = value.Dump();
    EXPECT_EQ(out, "{\"bad\":\"a\xEF\xBF\xBD\xEF\xBF\xBD" "b\",\"whole\":2.0,\"big\":1e+300}");
    const auto again = Json::Parse(out);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Find("whole")->type(), Json::Type::Double);
}

}  // namespace
}  // namespace base
