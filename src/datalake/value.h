#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/date_time.h"
#include "base/decimal.h"
#include "base/json.h"

namespace VexmoorDL {

struct Value;
struct Map;
using MapPtr = std::shared_ptr<Map>;
using List = std::vector<Value>;
using ListPtr = std::shared_ptr<List>;

/// A parameter value of an event or an engagement. Maps and lists are shared, so that a product
/// added to a transaction shows what is added to it later. Integers and floats keep their width,
/// since the trigger conditions tell them apart.
struct Value {
    using Variant = std::variant<std::nullptr_t, bool, std::int32_t, std::int64_t, float, double, base::Decimal,
                                 std::string, MapPtr, ListPtr>;
    Variant v;

    Value() : v(nullptr) {}
    Value(std::nullptr_t) : v(nullptr) {}
    Value(bool b) : v(b) {}
    Value(std::int32_t i) : v(i) {}
    Value(std::int64_t i) : v(i) {}
    Value(float f) : v(f) {}
    Value(double d) : v(d) {}
    Value(base::Decimal d) : v(d) {}
    Value(const char* s) : v(std::string(s)) {}
    Value(std::string s) : v(std::move(s)) {}
    Value(std::string_view s) : v(std::string(s)) {}
    Value(MapPtr m) : v(std::move(m)) {}
    Value(ListPtr l) : v(std::move(l)) {}

    bool IsNull() const { return std::holds_alternative<std::nullptr_t>(v); }
    template <typename T>
    bool Is() const { return std::holds_alternative<T>(v); }
    template <typename T>
    const T* Get() const { return std::get_if<T>(&v); }
    /// The text of a string value, "" for others.
    const std::string& Text() const;
};

/// Keys in the order in which they were first set.
struct Map {
    std::vector<std::pair<std::string, Value>> entries;

    const Value* Find(std::string_view key) const;
    Value* Find(std::string_view key);
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    /// A key already present keeps its place and takes the new value.
    void Set(std::string_view key, Value value);
    bool Erase(std::string_view key);
    std::size_t Size() const { return entries.size(); }
};

MapPtr NewMap();
ListPtr NewList();
/// A map of its own with the same entries; nested maps and lists stay shared.
MapPtr CopyMap(const Map& map);

/// Compact JSON in the client's forms: numbers in their shortest round-trip text, decimals as
/// doubles, invalid UTF-8 as U+FFFD. Non-finite numbers are written as null, so that a batch
/// always parses.
void AppendJson(std::string& out, const Value& value);
std::string ToJson(const Value& value);
std::string ToJson(const Map& map);

/// The tree of a parsed JSON document: whole numbers as 64-bit integers, others as doubles.
Value FromJson(const base::Json& json);
/// A value's plain text, as messages show it.
std::string ToDisplayText(const Value& value);

}  // namespace VexmoorDL
