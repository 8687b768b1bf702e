/*
 * Checks JSON reading and writing, first as a whole document and then with one list streamed.
 * Whole documents must come back with member order and number kinds intact, and broken or very
 * deep text must give an error with its line. In the streamed reading, a pair of callbacks
 * receives the list's start and its items, while the returned document keeps that list empty.
 */
#include "base/json.h"
#include "base/json_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    // A parser that recursed for each bracket without a limit could use up the stack here.
    const std::string deep(100000, '[');
    Json::ParseError error;
    EXPECT_FALSE(Json::Parse(deep, &error));
    EXPECT_FALSE(error.message.empty());

    for (const char* bad : {"", "{", "{\"a\":}", "[1,]", "nul", "\"\\ud800\"x", "{\"a\" 1}"}) {
        EXPECT_FALSE(Json::Parse(bad)) << bad;
    }
    EXPECT_FALSE(Json::Parse("{\n  \"a\": 1,\n  oops\n}", &error));
    // Lines count from 1, and the stray word stands on the third.
    EXPECT_EQ(error.line, 3u);
}

TEST(Json, DumpNeverThrowsOnBadUtf8AndKeepsDoublesDistinct) {
    Json value = Json::MakeObject();
    // Each bad byte becomes one U+FFFD. The literal is split because b is a hex digit and would be
    // read as part of the escape.
    value["bad"] = std::string("a\xff\xfe" "b");
    // Written as 2.0, since a bare 2 would be read back as an integer.
    value["whole"] = 2.0;
    value["big"] = 1e300;
    const std::string out = value.Dump();
    EXPECT_EQ(out, "{\"bad\":\"a\xEF\xBF\xBD\xEF\xBF\xBD" "b\",\"whole\":2.0,\"big\":1e+300}");
    const auto again = Json::Parse(out);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Find("whole")->type(), Json::Type::Double);
}

TEST(Json, AStreamedListIsHandedOverItemByItemAndNotKept) {
    int opened = 0;
    std::vector<std::string> seen;
    // The first callback clears what was gathered, so a list that begins again replaces the
    // earlier items. If the repeated member is not a list, that callback is not called and the old
    // items stay, as the third case shows.
    const JsonListReader reader{[&] {
                                      ++opened;
                                      seen.clear();
                                  },
                                  [&](Json item) { seen.push_back(item.Dump()); }};
    struct Case {
        const char* text;
        int opened;
        std::vector<std::string> seen;
        const char* kept;
    };
    for (const Case& c : {
             // Only the top object's list is streamed; a list of the same name inside it is not.
             Case{R"({"name":"x","items":[1,{"items":[2]},[3]],"after":true})", 1, {"1", R"({"items":[2]})", "[3]"},
                  R"({"name":"x","items":[],"after":true})"},
             // A repeated member begins the list again, as the last value of a repeated key counts.
             Case{R"({"items":[1,2],"items":[3]})", 2, {"3"}, R"({"items":[]})"},
             Case{R"({"items":[1],"items":{"a":1}})", 1, {"1"}, R"({"items":{"a":1}})"},
             Case{R"({"items":5})", 0, {}, R"({"items":5})"},
             Case{R"([{"items":[1]}])", 0, {}, R"([{"items":[1]}])"},
         }) {
        opened = 0;
        seen.clear();
        const auto document = ParseJsonStreamed(c.text, "items", reader);
        ASSERT_TRUE(document) << c.text;
        EXPECT_EQ(opened, c.opened) << c.text;
        EXPECT_EQ(seen, c.seen) << c.text;
        EXPECT_EQ(document->Dump(), c.kept) << c.text;
    }

    // Broken after items were given: none, with the place where it broke. The depth counts the
    // containers around an item as a whole parse does.
    Json::ParseError error;
    EXPECT_FALSE(ParseJsonStreamed("{\"items\": [1,\n 2,]}", "items", reader, &error));
    EXPECT_EQ(error.line, 2u);
    // The limit is 3. The object, the list and two nested arrays make 4 levels and fail; with one
    // array less, the next line just fits.
    EXPECT_FALSE(ParseJsonStreamed(R"({"items":[[[1]]]})", "items", reader, nullptr, 3));
    EXPECT_TRUE(ParseJsonStreamed(R"({"items":[[1]]})", "items", reader, nullptr, 3));
}

}  // namespace
}  // namespace base
