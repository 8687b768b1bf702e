/*
 * Keeps maps as ordered key and value pairs, and turns value trees into compact JSON text and
 * parsed JSON back into value trees. Writing starts in AppendJson, where std::visit picks the
 * Writer overload for the type held; for a map or list the Writer calls AppendJson again for its
 * children, all appending to the one string of the caller. FromJson recurses in the same way in
 * the other direction. Because maps and lists are shared pointers, a tree must not be made to
 * contain itself, or writing it would not end.
 */
#include "datalake/value.h"

#include <cmath>

#include "base/text.h"

namespace VexmoorDL {

// Returns a reference, so the fallback is a static that outlives the call. A reference to a held
// string lasts only as long as this value keeps that string.
const std::string& Value::Text() const {
    static const std::string empty;
    const auto* s = Get<std::string>();
    return s ? *s : empty;
}

const Value* Map::Find(std::string_view key) const {
    for (const auto& entry : entries) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

Value* Map::Find(std::string_view key) {
    for (auto& entry : entries) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

// Setting a, b and then a again leaves the order a, b. Appending can move the entries, so a
// pointer from an earlier Find must not be used after a Set.
void Map::Set(std::string_view key, Value value) {
    if (Value* existing = Find(key)) {
        *existing = std::move(value);
        return;
    }
    entries.emplace_back(std::string(key), std::move(value));
}

// Later entries move down one place and keep their order. The return directly after the erase
// matters, since erasing invalidates the iterator.
bool Map::Erase(std::string_view key) {
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->first == key) {
            entries.erase(it);
            return true;
        }
    }
    return false;
}

MapPtr NewMap() { return std::make_shared<Map>(); }
ListPtr NewList() { return std::make_shared<List>(); }
MapPtr CopyMap(const Map& map) { return std::make_shared<Map>(map); }

namespace {

void AppendString(std::string& out, std::string_view text) {
    out += '"';
    std::size_t at = 0;
    // Checked once for the whole text: valid text has its high bytes copied as they are, while one
    // bad byte sends the high bytes through decoding, which relies on NextCodePoint to move the
    // position on.
    const bool valid = base::IsValidUtf8(text);
    while (at < text.size()) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x80) {
            if (valid) {
                out += text[at++];
                continue;
            }
            base::AppendUtf8(out, base::NextCodePoint(text, at));
            continue;
        }
        ++at;
        switch (byte) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (byte < 0x20) {
                    static constexpr char kHex[] = "0123456789abcdef";
                    out += "\\u00";
                    out += kHex[byte >> 4];
                    out += kHex[byte & 15];
                } else {
                    out += static_cast<char>(byte);
                }
        }
    }
    out += '"';
}

void AppendDouble(std::string& out, double d) {
    // JSON has no spelling for NaN or the infinities.
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    out += base::FormatDouble(d);
}

struct Writer {
    std::string& out;
    void operator()(std::nullptr_t) const { out += "null"; }
    void operator()(bool b) const { out += b ? "true" : "false"; }
    void operator()(std::int32_t i) const { out += std::to_string(i); }
    void operator()(std::int64_t i) const { out += std::to_string(i); }
    // Floats are formatted at their own width: widened to a double first, 0.1f would show the
    // digits of 0.10000000149011612.
    void operator()(float f) const {
        if (!std::isfinite(f)) {
            out += "null";
            return;
        }
        out += base::FormatFloat(f);
    }
    void operator()(double d) const { AppendDouble(out, d); }
    void operator()(const base::Decimal& d) const { AppendDouble(out, d.ToDouble()); }
    void operator()(const std::string& s) const { AppendString(out, s); }
    void operator()(const MapPtr& m) const {
        // A null map pointer is a held MapPtr, not the nullptr alternative, so it gets here and
        // needs its own check.
        if (!m) {
            out += "null";
            return;
        }
        out += '{';
        bool first = true;
        for (const auto& [key, value] : m->entries) {
            if (!first) out += ',';
            first = false;
            AppendString(out, key);
            out += ':';
            AppendJson(out, value);
        }
        out += '}';
    }
    void operator()(const ListPtr& l) const {
        if (!l) {
            out += "null";
            return;
        }
        out += '[';
        bool first = true;
        for (const auto& value : *l) {
            if (!first) out += ',';
            first = false;
            AppendJson(out, value);
        }
        out += ']';
    }
};

}  // namespace

void AppendJson(std::string& out, const Value& value) { std::visit(Writer{out}, value.v); }

std::string ToJson(const Value& value) {
    std::string out;
    AppendJson(out, value);
    return out;
}

std::string ToJson(const Map& map) {
    std::string out;
    // The Writer takes a shared pointer, so the outer entries are copied into a temporary map;
    // nested maps and lists are not.
    Writer{out}(std::make_shared<Map>(map));
    return out;
}

Value FromJson(const base::Json& json) {
    switch (json.type()) {
        case base::Json::Type::Null: return nullptr;
        case base::Json::Type::Bool: return json.AsBool();
        case base::Json::Type::Int: return json.AsInt();
        case base::Json::Type::Double: return json.AsDouble();
        case base::Json::Type::String: return json.AsString();
        case base::Json::Type::Array: {
            auto list = NewList();
            for (const auto& item : json.Items()) list->push_back(FromJson(item));
            return list;
        }
        case base::Json::Type::Object: {
            auto map = NewMap();
            for (const auto& [key, member] : json.Members()) map->Set(key, FromJson(member));
            return map;
        }
    }
    return nullptr;
}

// Only a value that is itself a string or bool gets the plain form. A bare true shows as True, but
// inside a list it goes through ToJson and shows as true, with strings quoted.
std::string ToDisplayText(const Value& value) {
    if (const auto* s = value.Get<std::string>()) return *s;
    if (value.IsNull()) return "null";
    if (const auto* b = value.Get<bool>()) return *b ? "True" : "False";
    return ToJson(value);
}

}  // namespace VexmoorDL
