#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace base {

/// Appends a JSON string literal: quotes, backslashes and control characters escaped, invalid
/// UTF-8 written as U+FFFD, every other byte as it is.
void AppendJsonString(std::string& out, std::string_view text);

/// A JSON value tree. Objects keep their members in insertion order, so a document written back
/// reads the same as the one read. Whole numbers stay integers; others are doubles.
class Json {
public:
    enum class Type : std::uint8_t { Null, Bool, Int, Double, String, Array, Object };
    using ArrayItems = std::vector<Json>;
    using ObjectMembers = std::vector<std::pair<std::string, Json>>;

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool v) : value(v) {}
    Json(int v) : value(static_cast<std::int64_t>(v)) {}
    Json(unsigned v) : value(static_cast<std::int64_t>(v)) {}
    Json(std::int64_t v) : value(v) {}
    Json(float v) : value(static_cast<double>(v)) {}
    Json(double v) : value(v) {}
    Json(const char* v) : value(std::string(v)) {}
    Json(std::string v) : value(std::move(v)) {}
    Json(std::string_view v) : value(std::string(v)) {}
    Json(ArrayItems items) : value(std::move(items)) {}
    Json(ObjectMembers members) : value(std::move(members)) {}

    static Json MakeArray() { return Json(ArrayItems{}); }
    static Json MakeObject() { return Json(ObjectMembers{}); }

    Type type() const { return static_cast<Type>(value.index()); }
    bool IsNull() const { return type() == Type::Null; }
    bool IsBool() const { return type() == Type::Bool; }
    bool IsNumber() const { return type() == Type::Int || type() == Type::Double; }
    bool IsInt() const { return type() == Type::Int; }
    bool IsString() const { return type() == Type::String; }
    bool IsArray() const { return type() == Type::Array; }
    bool IsObject() const { return type() == Type::Object; }

    /// Typed reads give the fallback when the value is of another kind.
    bool AsBool(bool fallback = false) const;
    std::int64_t AsInt(std::int64_t fallback = 0) const;
    double AsDouble(double fallback = 0) const;
    float AsFloat(float fallback = 0) const { return static_cast<float>(AsDouble(fallback)); }
    const std::string& AsString() const;  // "" for non-strings
    std::string AsString(std::string_view fallback) const;

    /// Object access. Find gives null when absent or when this is not an object.
    const Json* Find(std::string_view key) const;
    /// The member of that name; a null value when there is none or this is no object.
    const Json& Member(std::string_view key) const;
    Json* Find(std::string_view key);
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    /// Inserts a null member when absent; turns a null value into an object first.
    Json& operator[](std::string_view key);
    void Set(std::string_view key, Json member) { (*this)[key] = std::move(member); }
    bool Erase(std::string_view key);
    const ObjectMembers& Members() const;
    ObjectMembers& Members();

    /// Array access; turns a null value into an array on Push.
    const ArrayItems& Items() const;
    ArrayItems& Items();
    void Push(Json item);
    std::size_t Size() const;  // members or items; 0 for scalars
    const Json& At(std::size_t index) const;

    bool operator==(const Json& other) const;

    /// Compact with indent < 0; invalid UTF-8 in texts is written as U+FFFD.
    std::string Dump(int indent = -1) const;

    struct ParseError {
        std::string message;
        std::size_t line = 0, column = 0;
    };
    /// Never throws and never recurses deeper than maxDepth; anything deeper is an error.
    static std::optional<Json> Parse(std::string_view text, ParseError* error = nullptr, int maxDepth = 128);

private:
    std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, ArrayItems, ObjectMembers> value;
};

}  // namespace base
