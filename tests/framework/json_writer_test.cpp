/*
 * Pins the exact text the JSON writer produces: keys in insertion order, no white space, and
 * escapes a parser can undo. The second argument of ConvertToJsonString asks for a form whose
 * quotes are already escaped, so it can be set inside another JSON string. Values the writer can't
 * represent must raise JsonWriteError.
 */
#include <gtest/gtest.h>

#include "base/json.h"
#include "framework/saves/json_writer.h"

namespace {

using Vexmoor::Utils::JSON;
using Vexmoor::Utils::JsonDictionary;
using Vexmoor::Utils::JsonList;
using Vexmoor::Utils::JsonNumberKeyedDictionary;
using Vexmoor::Utils::JsonValue;
using Vexmoor::Utils::JsonWriteError;

TEST(JsonWriter, WritesEachKindWithoutWhiteSpaceInInsertionOrder) {
    // 9007199254740993 is 2^53 + 1, which a double can't hold, so a writer going through floating
    // point would print a different number. The percent signs in the last entry must pass through
    // unchanged.
    const JsonValue data = JsonDictionary{
        {"z", JsonList{JsonValue(1), JsonValue(-42), JsonValue(std::int64_t{9007199254740993})}},
        {"a", true},
        {"m", JsonDictionary{{"off", false}, {"word", "glyph"}, {"empty", JsonList{}}}},
        {"text", "%7b%22tutorials%22%3a%5b%5d%7d"},
    };
    EXPECT_EQ(JSON::ConvertToJsonString(data, false),
              R"({"z":[1,-42,9007199254740993],"a":true,"m":{"off":false,"word":"glyph","empty":[]},)"
              R"("text":"%7b%22tutorials%22%3a%5b%5d%7d"})");
    EXPECT_EQ(JSON::ConvertToJsonString(JsonDictionary{{"k", "v"}, {"n", 3}}, true), R"({\"k\":\"v\",\"n\":3})");
}

TEST(JsonWriter, EscapesWhatWouldBreakTheDocumentAndReadsBack) {
    struct Case {
        std::string text;
        std::string written;
    };
    // The length 9 keeps the zero byte inside the text (3 + 1 + 4 + 1 characters); without it the
    // string would end after "nul". The last case shows that UTF-8 bytes are written as they are.
    const Case cases[] = {
        {"say \"hi\"", R"("say \"hi\"")"},
        {"back\\slash", R"("back\\slash")"},
        {"line\nbreak\ttab\r", R"("line\nbreak\ttab\r")"},
        {std::string("nul\0bell\x07", 9), R"("nul\u0000bell\u0007")"},
        {"caf\xc3\xa9", "\"caf\xc3\xa9\""},
    };
    for (const auto& c : cases) {
        const std::string out = JSON::ConvertToJsonString(JsonValue(c.text), false);
        EXPECT_EQ(out, c.written) << c.written;
        const auto parsed = base::Json::Parse(out);
        ASSERT_TRUE(parsed) << out;
        EXPECT_EQ(parsed->AsString(), c.text);
        // Embedded in a JSON text, the result reads back as the plain form.
        const std::string embedded = "\"" + JSON::ConvertToJsonString(JsonDictionary{{"k", c.text}}, true) + "\"";
        const auto outer = base::Json::Parse(embedded);
        ASSERT_TRUE(outer) << embedded;
        EXPECT_EQ(outer->AsString(), JSON::ConvertToJsonString(JsonDictionary{{"k", c.text}}, false));
    }
    EXPECT_EQ(JSON::ConvertToJsonString(JsonDictionary{{"a\"b", 1}}, false), R"({"a\"b":1})");
}

TEST(JsonWriter, RefusesNullAndDictionariesNotKeyedByText) {
    EXPECT_THROW(JSON::ConvertToJsonString(JsonValue(), false), JsonWriteError);
    // The null sits behind a good entry, so nested values have to be checked as well as the
    // outermost one.
    EXPECT_THROW(JSON::ConvertToJsonString(JsonDictionary{{"ok", 1}, {"bad", nullptr}}, false), JsonWriteError);
    EXPECT_THROW(JSON::ConvertToJsonString(JsonList{JsonNumberKeyedDictionary{{101, 5}}}, false), JsonWriteError);
}

}  // namespace
