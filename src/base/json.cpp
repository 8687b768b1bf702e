/*
 * Reads JSON text into a tree of Json values, gives access to that tree, and writes it back as
 * text. The parser sends events to a builder, which keeps the open containers on a stack and puts
 * each finished value into its parent, or hands it to a reader when it belongs to the one streamed
 * list. Const accessors answer a wrong type with a fallback, whereas the non-const ones turn the
 * value into the type asked for. Parsing and writing both use explicit stacks instead of
 * recursion.
 */
#include "base/json.h"
#include "base/json_stream.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

namespace base {
namespace {

// Const accessors return these by reference when the value has another type or an index is out of
// range, so the caller gets a reference that outlives the call.
const std::string kEmpty;
const Json::ArrayItems kNoItems;
const Json::ObjectMembers kNoMembers;
const Json kNull;

/// Builds our tree from nlohmann's event stream, so no nlohmann value (and no recursion) is involved.
class TreeBuilder : public nlohmann::json_sax<nlohmann::ordered_json> {
public:
    // Without a reader nothing is streamed. The list name and the reader are kept as a view and a
    // pointer, so both must outlive the parse.
    explicit TreeBuilder(int maxDepth_, std::string_view streamedList = {}, const JsonListReader* reader = nullptr)
        : maxDepth(maxDepth_), streamedList(streamedList), reader(reader) {}

    bool null() override { return Put(Json()); }
    bool boolean(bool v) override { return Put(Json(v)); }
    bool number_integer(number_integer_t v) override { return Put(Json(static_cast<std::int64_t>(v))); }
    bool number_unsigned(number_unsigned_t v) override {
        // Integers above the signed range become doubles and may lose their low digits.
        if (v <= static_cast<number_unsigned_t>(INT64_MAX)) return Put(Json(static_cast<std::int64_t>(v)));
        return Put(Json(static_cast<double>(v)));
    }
    bool number_float(number_float_t v, const string_t&) override { return Put(Json(v)); }
    bool string(string_t& v) override { return Put(Json(std::move(v))); }
    bool binary(binary_t&) override { return Fail("binary values are not JSON"); }
    bool start_object(std::size_t) override { return Open(Json::MakeObject()); }
    bool key(string_t& v) override {
        pendingKeys.push_back(std::move(v));
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Json::MakeArray()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
        return Fail(ex.what(), position);
    }

    std::optional<Json> result;
    std::string error;
    std::size_t errorPosition = 0;

private:
    bool Fail(std::string message, std::size_t position = 0) {
        // The first failure is the one reported. Returning false makes the parser stop.
        if (error.empty()) {
            error = std::move(message);
            errorPosition = position;
        }
        return false;
    }
    bool Open(Json container) {
        // The stack holds the containers open now, so a limit of 1 allows an outer container with
        // plain values in it but nothing nested.
        if (static_cast<int>(stack.size()) >= maxDepth) return Fail(fmt::format("nested deeper than {}", maxDepth));
        // Matches an array that is a direct member of the root object under the wanted name. The
        // object test must come before pendingKeys.back(), since under a root array there is no
        // pending key.
        if (reader != nullptr && container.IsArray() && stack.size() == 1 && stack.front().IsObject() &&
            pendingKeys.back() == streamedList) {
            streaming = true;
            if (reader->opened) reader->opened();
        }
        stack.push_back(std::move(container));
        return true;
    }
    bool Close() {
        // The container leaves the stack before Put runs, so that Put sees its parent on top.
        Json done = std::move(stack.back());
        stack.pop_back();
        // With only the root left open, the streamed list is over. If the flag stayed set, members
        // of a later object at the same depth would go to the reader.
        if (stack.size() == 1) streaming = false;
        // A list grown one item at a time has up to twice the room it needs; a long document (a
        // catalogue of 50,000 level files) would hold megabytes of it while it is read.
        if (done.IsArray()) done.Items().shrink_to_fit();
        return Put(std::move(done));
    }
    bool Put(Json v) {
        // With no container open, this value is the document itself.
        if (stack.empty()) {
            result = std::move(v);
            return true;
        }
        // Two open containers means the root and the list, so this is a whole item. Parts of an
        // item lie deeper and are built into it as usual. The list's own key stays pending until
        // the list closes and is stored, empty, in the root.
        if (streaming && stack.size() == 2) {
            // An item of the streamed list: its reader takes it, and the list stays empty.
            reader->item(std::move(v));
            return true;
        }
        Json& top = stack.back();
        if (top.IsArray()) {
            top.Items().push_back(std::move(v));
        } else {
            auto& members = top.Members();
            // Keys wait on a stack because an object's key stays pending while its contents are
            // read. In {"a":{"b":1}} the 1 takes "b", and the inner object takes "a" when it
            // closes.
            std::string name = std::move(pendingKeys.back());
            pendingKeys.pop_back();
            // A repeated key keeps its first place and takes the last value, as most readers do.
            bool replaced = false;
            // A linear search for each member, so reading an object costs time quadratic in its
            // number of keys.
            for (auto& [existing, member] : members) {
                if (existing == name) {
                    member = std::move(v);
                    replaced = true;
                    break;
                }
            }
            if (!replaced) members.emplace_back(std::move(name), std::move(v));
        }
        return true;
    }

    int maxDepth;
    std::string_view streamedList;
    const JsonListReader* reader;
    bool streaming = false;
    std::vector<Json> stack;
    std::vector<std::string> pendingKeys;
};

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    out.push_back('"');
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                default:
                    if (c < 0x20) {
                        out += fmt::format("\\u{:04x}", c);
                    } else {
                        out.push_back(static_cast<char>(c));
                    }
            }
            ++i;
            continue;
        }
        // Copy one well-formed UTF-8 sequence, or write U+FFFD for a malformed byte.
        std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
        // Lead bytes from 0x80 to 0xC1 got length 0: they are continuation bytes or start overlong
        // forms. Above 0xF4 lies past U+10FFFF. The size test must come before the loop, which
        // reads the following bytes.
        bool valid = length > 0 && c <= 0xF4 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        }
        // After 0xE0 a low second byte would be an overlong form; after 0xED a high one would
        // encode a surrogate, as ED A0 80 does for U+D800.
        if (valid && length == 3) {
            const auto c1 = static_cast<unsigned char>(text[i + 1]);
            valid = !(c == 0xE0 && c1 < 0xA0) && !(c == 0xED && c1 >= 0xA0);
        }
        // The same for four bytes: the first test catches overlong forms, the second anything
        // above U+10FFFF.
        if (valid && length == 4) {
            const auto c1 = static_cast<unsigned char>(text[i + 1]);
            valid = !(c == 0xF0 && c1 < 0x90) && !(c == 0xF4 && c1 >= 0x90);
        }
        if (valid) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out += "\xEF\xBF\xBD";
            // Moves on by one byte only, so a good sequence right after a bad byte is kept. ED A0
            // 80 gives three replacement characters.
            ++i;
        }
    }
    out.push_back('"');
}

namespace {

void WriteNewline(std::string& out, int indent, int depth) {
    // A negative indent means compact output; zero still breaks lines but adds no blanks.
    if (indent < 0) return;
    out.push_back('\n');
    out.append(static_cast<std::size_t>(indent * depth), ' ');
}

}  // namespace

bool Json::AsBool(bool fallback) const { return IsBool() ? std::get<bool>(value) : fallback; }

std::int64_t Json::AsInt(std::int64_t fallback) const {
    if (IsInt()) return std::get<std::int64_t>(value);
    if (type() == Type::Double) {
        const double d = std::get<double>(value);
        // Converting a double outside the 64-bit range is undefined, so the limits sit just inside
        // it. 2.9 gives 2; NaN, infinities and values beyond the limits give the fallback.
        if (std::isfinite(d) && d >= -9.2e18 && d <= 9.2e18) return static_cast<std::int64_t>(d);
    }
    return fallback;
}

double Json::AsDouble(double fallback) const {
    if (type() == Type::Double) return std::get<double>(value);
    if (IsInt()) return static_cast<double>(std::get<std::int64_t>(value));
    return fallback;
}

const std::string& Json::AsString() const { return IsString() ? std::get<std::string>(value) : kEmpty; }

std::string Json::AsString(std::string_view fallback) const {
    return IsString() ? std::get<std::string>(value) : std::string(fallback);
}

const Json* Json::Find(std::string_view key) const {
    if (!IsObject()) return nullptr;
    for (const auto& [name, member] : std::get<ObjectMembers>(value)) {
        if (name == key) return &member;
    }
    return nullptr;
}

// Shares the const search; the cast is allowed because this object isn't const here.
Json* Json::Find(std::string_view key) { return const_cast<Json*>(std::as_const(*this).Find(key)); }

// A missing key and a member that is null look the same here; use Find to tell them apart.
const Json& Json::Member(std::string_view key) const {
    static const Json none;
    const Json* found = Find(key);
    return found ? *found : none;
}

// Adds a null member when the key is absent. A value that is neither null nor an object loses its
// content, because Members() replaces it with an empty object.
Json& Json::operator[](std::string_view key) {
    if (IsNull()) value = ObjectMembers{};
    if (Json* found = Find(key)) return *found;
    auto& members = Members();
    members.emplace_back(std::string(key), Json());
    return members.back().second;
}

bool Json::Erase(std::string_view key) {
    if (!IsObject()) return false;
    auto& members = std::get<ObjectMembers>(value);
    return std::erase_if(members, [key](const auto& m) { return m.first == key; }) > 0;
}

const Json::ObjectMembers& Json::Members() const {
    return IsObject() ? std::get<ObjectMembers>(value) : kNoMembers;
}

// On a value of another type this discards the content, so look through a const reference when you
// only mean to read.
Json::ObjectMembers& Json::Members() {
    if (!IsObject()) value = ObjectMembers{};
    return std::get<ObjectMembers>(value);
}

const Json::ArrayItems& Json::Items() const { return IsArray() ? std::get<ArrayItems>(value) : kNoItems; }

// Discards other content just as Members() does, which is also how Push turns a null into an
// array.
Json::ArrayItems& Json::Items() {
    if (!IsArray()) value = ArrayItems{};
    return std::get<ArrayItems>(value);
}

void Json::Push(Json item) { Items().push_back(std::move(item)); }

std::size_t Json::Size() const {
    if (IsArray()) return std::get<ArrayItems>(value).size();
    if (IsObject()) return std::get<ObjectMembers>(value).size();
    return 0;
}

const Json& Json::At(std::size_t index) const {
    const auto& items = Items();
    return index < items.size() ? items[index] : kNull;
}

bool Json::operator==(const Json& other) const {
    // Makes the integer 1 equal to 1.0. The integer is rounded to a double first, so beyond 2^53
    // neighbours can match: 9007199254740993 equals 9007199254740992.0.
    if (IsNumber() && other.IsNumber() && type() != other.type()) return AsDouble() == other.AsDouble();
    return value == other.value;
}

std::string Json::Dump(int indent) const {
    std::string out;
    // An explicit stack: a deep tree that was built by code (not parsed) must not overflow ours.
    struct Frame {
        // Points into the tree being written, which must not change meanwhile; next is the index
        // of the child to write.
        const Json* node;
        std::size_t next;
    };
    std::vector<Frame> stack;
    auto writeScalar = [&out](const Json& v) {
        switch (v.type()) {
            case Type::Null: out += "null"; break;
            case Type::Bool: out += v.AsBool() ? "true" : "false"; break;
            case Type::Int: out += fmt::format("{}", std::get<std::int64_t>(v.value)); break;
            case Type::Double: {
                const double d = std::get<double>(v.value);
                // JSON has no form for NaN or infinity.
                if (!std::isfinite(d)) {
                    out += "null";
                } else if (d == std::floor(d) && std::fabs(d) < 1e15) {
                    // Keeps ".0" on whole numbers, so that 3.0 is read back as a double and not as
                    // an integer.
                    out += fmt::format("{:.1f}", d);
                } else {
                    out += fmt::format("{}", d);
                }
                break;
            }
            case Type::String: AppendJsonString(out, v.AsString()); break;
            default: break;
        }
    };
    // Writes a scalar at once; for a container it writes just the bracket and leaves the children
    // to the loop below.
    auto open = [&](const Json& v) {
        if (!v.IsArray() && !v.IsObject()) {
            writeScalar(v);
            return;
        }
        out.push_back(v.IsArray() ? '[' : '{');
        stack.push_back({&v, 0});
    };
    open(*this);
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const Json& node = *frame.node;
        const std::size_t count = node.Size();
        const int depth = static_cast<int>(stack.size());
        if (frame.next == count) {
            // An empty container gets no line break and stays "[]" or "{}".
            if (count > 0) WriteNewline(out, indent, depth - 1);
            out.push_back(node.IsArray() ? ']' : '}');
            stack.pop_back();
            continue;
        }
        if (frame.next > 0) out.push_back(',');
        WriteNewline(out, indent, depth);
        // The index is taken and advanced before open() is called, because open() may push onto
        // the stack and leave the frame reference dangling. The node reference points into the
        // tree and stays good.
        const std::size_t index = frame.next++;
        if (node.IsArray()) {
            open(node.Items()[index]);
        } else {
            const auto& [name, member] = node.Members()[index];
            AppendJsonString(out, name);
            out += indent >= 0 ? ": " : ":";
            open(member);
        }
    }
    return out;
}

namespace {

/// Runs the parse; on failure tells where in the text it failed.
std::optional<Json> Build(TreeBuilder& builder, std::string_view text, Json::ParseError* error) {
    bool ok = false;
    try {
        ok = nlohmann::ordered_json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& ex) {
        builder.error = ex.what();
    }
    if (ok && builder.result) return std::move(builder.result);
    if (error) {
        error->message = builder.error.empty() ? "invalid JSON" : builder.error;
        // Convert the byte offset into a line and column, counted from 1.
        const std::size_t at = std::min(builder.errorPosition, text.size());
        error->line = 1;
        error->column = 1;
        // The parser's position counts the bytes read, the offending one included, so the loop
        // stops before that byte: position 5 on the first line gives column 5. Columns count
        // bytes, not characters.
        for (std::size_t i = 0; i + 1 < at; ++i) {
            if (text[i] == '\n') {
                ++error->line;
                error->column = 1;
            } else {
                ++error->column;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Json> Json::Parse(std::string_view text, ParseError* error, int maxDepth) {
    TreeBuilder builder(maxDepth);
    return Build(builder, text, error);
}

std::optional<Json> ParseJsonStreamed(std::string_view text, std::string_view listName, const JsonListReader& reader,
                                      Json::ParseError* error, int maxDepth) {
    // Items go to the reader as soon as they are complete, so it may already have taken some when
    // a later error makes the result none.
    TreeBuilder builder(maxDepth, listName, &reader);
    return Build(builder, text, error);
}

}  // namespace base
