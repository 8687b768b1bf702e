#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Vexmoor::Utils {

class JsonValue;

/// Members in the order they were added; the save document keeps that order.
using JsonDictionary = std::vector<std::pair<std::string, JsonValue>>;
using JsonList = std::vector<JsonValue>;
/// A dictionary keyed by numbers. It may be built, but the writer refuses it: JSON keys are texts.
using JsonNumberKeyedDictionary = std::vector<std::pair<std::int64_t, JsonValue>>;

/// One value of the JSON that the game composes itself: the save document and other small texts.
/// A default-made value is null, which the writer refuses.
class JsonValue {
public:
    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(bool v) : value(v) {}
    JsonValue(int v) : value(static_cast<std::int64_t>(v)) {}
    JsonValue(std::int64_t v) : value(v) {}
    JsonValue(const char* v) : value(std::string(v)) {}
    JsonValue(std::string v) : value(std::move(v)) {}
    JsonValue(JsonDictionary v) : value(std::move(v)) {}
    JsonValue(JsonList v) : value(std::move(v)) {}
    JsonValue(JsonNumberKeyedDictionary v) : value(std::move(v)) {}

    using Variant = std::variant<std::nullptr_t, bool, std::int64_t, std::string, JsonList, JsonDictionary,
                                 JsonNumberKeyedDictionary>;
    const Variant& Get() const { return value; }

private:
    Variant value;
};

/// Thrown by the writer for a value it refuses: a null, or a dictionary not keyed by text.
class JsonWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The writer of the JSON that the game composes: no white space, members in insertion order.
class JSON {
public:
    /// Texts and keys are escaped as JSON requires (quote, backslash, control characters); any
    /// other byte is written as it is. With `addQuoteEscapes` the whole result is escaped once more,
    /// so that it can stand inside a JSON text: every quote the writer adds becomes \".
    static std::string ConvertToJsonString(const JsonValue& data, bool addQuoteEscapes);
};

}  // namespace Vexmoor::Utils
