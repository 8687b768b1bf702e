/*
 * Turns a JsonValue tree into compact JSON text by appending to one string. Write visits the
 * variant, and Writer calls Write again for each element or member, so nesting depth becomes
 * recursion depth. A refused value throws out of the whole conversion, and the partial text is
 * lost with its local string.
 */
#include "framework/saves/json_writer.h"

#include <fmt/format.h>

#include "base/json.h"

namespace Vexmoor::Utils {
namespace {

void AppendText(std::string& out, const std::string& text) { base::AppendJsonString(out, text); }

void Write(std::string& out, const JsonValue& data);

// Needs one overload for each alternative of JsonValue::Variant. A dictionary with "a" holding the
// list 1, true gives {"a":[1,true]}.
struct Writer {
    std::string& out;
    void operator()(std::nullptr_t) const { throw JsonWriteError("JSON: a null value can't be written"); }
    void operator()(bool v) const { out += v ? "true" : "false"; }
    void operator()(std::int64_t v) const { out += std::to_string(v); }
    void operator()(const std::string& v) const { AppendText(out, v); }
    void operator()(const JsonList& list) const {
        out += '[';
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i > 0) out += ',';
            Write(out, list[i]);
        }
        out += ']';
    }
    void operator()(const JsonDictionary& dictionary) const {
        out += '{';
        for (std::size_t i = 0; i < dictionary.size(); ++i) {
            if (i > 0) out += ',';
            AppendText(out, dictionary[i].first);
            out += ':';
            Write(out, dictionary[i].second);
        }
        out += '}';
    }
    void operator()(const JsonNumberKeyedDictionary&) const {
        throw JsonWriteError("JSON: only a dictionary keyed by text can be written");
    }
};

void Write(std::string& out, const JsonValue& data) { std::visit(Writer{out}, data.Get()); }

}  // namespace

std::string JSON::ConvertToJsonString(const JsonValue& data, bool addQuoteEscapes) {
    std::string plain;
    Write(plain, data);
    if (!addQuoteEscapes) return plain;
    // Escaped once more as the inside of a JSON text, without the quotes around it.
    std::string embedded;
    // AppendJsonString adds a quote at both ends, which substr cuts off: {"a":1} becomes
    // {\"a\":1}.
    base::AppendJsonString(embedded, plain);
    return embedded.substr(1, embedded.size() - 2);
}

}  // namespace Vexmoor::Utils
