/*
 * Handles UTF-8 text: stepping through code points, changing case, trimming, splitting and
 * replacing, and converting numbers to and from text. Most functions that work on code points read
 * through one decoder, which turns a broken byte into a single replacement character, so counting,
 * indexing and slicing agree even on damaged input. Number parsing trims the text and then demands
 * that all of it be used, while formatting lays out the shortest digits that read back to the same
 * value. Failures are reported through empty optionals, and no state is kept between calls.
 */
#include "base/text.h"

#include <utf8proc.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <type_traits>

namespace base {
namespace {

// One decoding step: the code point found and how far to move on.
struct Decoded {
    char32_t point;
    std::size_t length;  // bytes consumed, at least 1
};

// `at` must be below text.size(). A broken or cut-off sequence consumes just one byte, so loops
// always advance and pick up again at the next valid character.
Decoded DecodeOne(std::string_view text, std::size_t at) {
    utf8proc_int32_t point = 0;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data() + at);
    const auto length = utf8proc_iterate(bytes, static_cast<utf8proc_ssize_t>(text.size() - at), &point);
    if (length <= 0 || point < 0) return {kReplacementCharacter, 1};
    return {static_cast<char32_t>(point), static_cast<std::size_t>(length)};
}

/// Byte offset of the code point at `index`, or text.size() when the text is shorter.
std::size_t ByteOffsetOf(std::string_view text, std::size_t index) {
    // Walks from the start, so the cost grows with `index`; calling this for each index in turn is
    // quadratic.
    std::size_t at = 0;
    for (std::size_t i = 0; i < index && at < text.size(); ++i) at += DecodeOne(text, at).length;
    return std::min(at, text.size());
}

template <typename Map>
std::string MapCodePoints(std::string_view text, Map map) {
    // The result is rebuilt from code points, so its byte length may differ from the input's, and
    // broken bytes come out as replacement characters unless `map` changes them.
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto decoded = DecodeOne(text, at);
        AppendUtf8(out, map(decoded.point));
        at += decoded.length;
    }
    return out;
}

// std::from_chars accepts neither leading spaces nor a plus sign, so both are removed here: " +5 "
// becomes "5". The empty view returned for a doubled sign makes the caller reject the text.
std::string_view StripNumberText(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        // "+-1" and "++1" are not numbers.
        if (text.starts_with('-') || text.starts_with('+')) return {};
    }
    return text;
}

/// The whole text as one number of type T; real numbers must also be finite.
template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
    text = StripNumberText(text);
    if (text.empty()) return std::nullopt;
    T value{};
    const auto* end = text.data() + text.size();
    std::from_chars_result result{};
    if constexpr (std::is_floating_point_v<T>) {
        result = std::from_chars(text.data(), end, value, std::chars_format::general);
        // std::from_chars also reads "inf" and "nan", which are refused here. After a failed parse
        // the value is still 0 and finite, so the error check below handles that case.
        if (!std::isfinite(value)) return std::nullopt;
    } else {
        result = std::from_chars(text.data(), end, value);
    }
    // Stopping before the end is a failure too: "12abc" is no number, and "1.5" is no integer.
    // Values out of range for T are reported through `ec`.
    if (result.ec != std::errc{} || result.ptr != end) return std::nullopt;
    return value;
}

/// Lays out shortest round-trip digits the way the game's number texts read; `plainDigits` is the
/// least number of digits shown before switching to exponent form.
template <typename T>
std::string FormatShortest(T value, int plainDigits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";

    char buffer[64];
    // Scientific form without a precision yields the fewest digits that restore the value, in a
    // fixed shape that is easy to take apart: 1250 becomes "1.25e+03". The steps below split it
    // into digits "125" and exponent 3.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));

    const bool negative = scientific.starts_with('-');
    const auto ePos = scientific.find('e');
    std::string digits;
    for (const char c : scientific.substr(negative ? 1 : 0, ePos - (negative ? 1 : 0))) {
        if (c != '.') digits.push_back(c);
    }
    int exponent = 0;
    const auto exponentText = scientific.substr(ePos + 1);
    // The plus sign is skipped because std::from_chars would refuse it; a minus sign is read as
    // part of the number.
    std::from_chars(exponentText.data() + (exponentText.starts_with('+') ? 1 : 0),
                    exponentText.data() + exponentText.size(), exponent);

    std::string out = negative ? "-" : "";
    // Negative zero keeps its sign and is written as "-0".
    if (digits == "0") return out + "0";

    const int count = static_cast<int>(digits.size());
    // Position of the decimal point counted from the first digit.
    const int scale = exponent + 1;
    // Plain form is used down to 0.0001 (scale -3); 0.00001 has scale -4 and becomes "1E-05". At
    // the upper end with `plainDigits` 15, 1e14 has scale 15 and stays plain, while 1e15 has scale
    // 16 and becomes "1E+15". Taking `count` into account keeps whole numbers plain when all their
    // digits are significant.
    if (scale > std::max(count, plainDigits) || scale < -3) {
        out += digits[0];
        if (count > 1) out += '.' + digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = std::abs(exponent);
        // The exponent has at least two digits.
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
        return out;
    }
    // The three layouts by example: 0.05 has digits "5" and scale -1, giving "0." + "0" + "5";
    // 1200 has digits "12" and scale 4, so two zeros are added; 12.5 has digits "125" and scale 2,
    // so the point goes after "12".
    if (scale <= 0) return out + "0." + std::string(static_cast<std::size_t>(-scale), '0') + digits;
    if (scale >= count) return out + digits + std::string(static_cast<std::size_t>(scale - count), '0');
    return out + digits.substr(0, static_cast<std::size_t>(scale)) + '.' +
           digits.substr(static_cast<std::size_t>(scale));
}

bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

/// Reads one placeholder after its '{' at `at`; on success `at` is past its '}'.
bool AppendPlaceholder(std::string_view pattern, std::size_t& at, std::span<const std::string> values,
                       std::string& out) {
    // The accepted form is an index, then optionally a comma and a signed width, then optionally a
    // colon and a format. Every failure returns before `out` is touched, though `at` may already
    // have moved.
    const auto skipSpaces = [&] {
        while (at < pattern.size() && pattern[at] == ' ') ++at;
    };
    if (at >= pattern.size() || !IsAsciiDigit(pattern[at])) return false;
    std::size_t index = 0;
    while (at < pattern.size() && IsAsciiDigit(pattern[at])) {
        index = index * 10 + static_cast<std::size_t>(pattern[at++] - '0');
        // The limit stops a long run of digits from overflowing `index`.
        if (index > 1'000'000) return false;
    }
    skipSpaces();
    long width = 0;
    if (at < pattern.size() && pattern[at] == ',') {
        ++at;
        skipSpaces();
        const bool left = at < pattern.size() && pattern[at] == '-';
        if (left) ++at;
        if (at >= pattern.size() || !IsAsciiDigit(pattern[at])) return false;
        while (at < pattern.size() && IsAsciiDigit(pattern[at])) {
            width = width * 10 + (pattern[at++] - '0');
            // Bounds the padding a pattern can ask for and keeps `width` from overflowing.
            if (width > 1'000'000) return false;
        }
        if (left) width = -width;
        skipSpaces();
    }
    if (at < pattern.size() && pattern[at] == ':') {
        // The format part is skipped, not applied, since the values are already text: "{0:F2}"
        // inserts value 0 unchanged. An opening brace inside it makes the placeholder invalid.
        while (at < pattern.size() && pattern[at] != '}') {
            if (pattern[at++] == '{') return false;
        }
    }
    if (at >= pattern.size() || pattern[at] != '}') return false;
    ++at;
    if (index >= values.size()) return false;

    const std::string& value = values[index];
    const auto length = static_cast<long>(CodePointCount(value));
    // Width counts code points, not bytes, so accented letters line up. For "ab", a width of 5
    // puts three spaces before it and -5 puts them after; a longer value is never cut.
    const auto padding = static_cast<std::size_t>(std::max(0L, std::abs(width) - length));
    if (width > 0) out.append(padding, ' ');
    out += value;
    if (width < 0) out.append(padding, ' ');
    return true;
}

}  // namespace

// Call only while `at` is below text.size(); each call then moves it past one code point or one
// broken byte.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    const auto decoded = DecodeOne(text, at);
    at += decoded.length;
    return decoded.point;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is always enough room.
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto decoded = DecodeOne(text, at);
        out.push_back(decoded.point);
        at += decoded.length;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view points) {
    std::string out;
    out.reserve(points.size());
    for (const char32_t point : points) AppendUtf8(out, point);
    return out;
}

void AppendUtf8(std::string& out, char32_t point) {
    // Surrogates and values above the Unicode range have no valid UTF-8 form. Replacing them first
    // keeps the output valid and the length within the four bytes below.
    if (point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) point = kReplacementCharacter;
    utf8proc_uint8_t bytes[4];
    const auto length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(point), bytes);
    out.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        utf8proc_int32_t point = 0;
        const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data() + at);
        const auto length = utf8proc_iterate(bytes, static_cast<utf8proc_ssize_t>(text.size() - at), &point);
        // Asks utf8proc directly because DecodeOne hides errors: a replacement character really
        // present in the text is valid and must not be taken for a broken byte. Empty text is
        // valid.
        if (length <= 0 || point < 0) return false;
        at += static_cast<std::size_t>(length);
    }
    return true;
}

std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) at += DecodeOne(text, at).length;
    return count;
}

std::optional<char32_t> CodePointAt(std::string_view text, std::size_t index) {
    const auto at = ByteOffsetOf(text, index);
    if (at >= text.size()) return std::nullopt;
    return DecodeOne(text, at).point;
}

std::string SubstringByCodePoints(std::string_view text, std::size_t start, std::size_t count) {
    const auto from = ByteOffsetOf(text, start);
    const auto rest = text.substr(from);
    // `count` is measured from the slice's start, hence the walk over `rest`. A start past the end
    // leaves `rest` empty, and a count that is too large stops at the end.
    const auto to = count == std::string_view::npos ? rest.size() : ByteOffsetOf(rest, count);
    // Broken bytes inside the slice come out as U+FFFD, as they count.
    return MapCodePoints(rest.substr(0, to), [](char32_t point) { return point; });
}

char32_t ToLower(char32_t point) {
    // Maps one code point to one code point, so case changes that need several characters are not
    // made.
    return static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(point)));
}

char32_t ToUpper(char32_t point) {
    // Unicode gives the sharp s no simple upper case; utf8proc maps it to the capital sharp s.
    if (point == U'\u00DF') return point;
    return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(point)));
}

std::string ToLower(std::string_view text) {
    return MapCodePoints(text, [](char32_t point) { return ToLower(point); });
}

std::string ToUpper(std::string_view text) {
    return MapCodePoints(text, [](char32_t point) { return ToUpper(point); });
}

bool IsWhiteSpace(char32_t point) {
    if ((point >= 0x09 && point <= 0x0D) || point == 0x20 || point == 0x85 || point == 0xA0) return true;
    // The remaining ASCII characters are not white space, so they skip the table lookup.
    if (point < 0x80) return false;
    const auto category = utf8proc_category(static_cast<utf8proc_int32_t>(point));
    return category == UTF8PROC_CATEGORY_ZS || category == UTF8PROC_CATEGORY_ZL ||
           category == UTF8PROC_CATEGORY_ZP;
}

// The result points into the caller's text and is valid only as long as that text is.
std::string_view Trim(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        const auto decoded = DecodeOne(text, begin);
        if (!IsWhiteSpace(decoded.point)) break;
        begin += decoded.length;
    }
    std::size_t end = text.size();
    while (end > begin) {
        // Step back to the start of the last code point: continuation bytes are 10xxxxxx.
        std::size_t start = end - 1;
        while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
        const auto decoded = DecodeOne(text, start);
        // The decoded character must end exactly at `end`. In "a " followed by a stray 0x80, the
        // step back lands on the space, whose one byte ends too early, so trimming stops and both
        // bytes stay.
        if (start + decoded.length != end || !IsWhiteSpace(decoded.point)) break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    return Split(text, std::string_view(&separator, 1));
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    // An empty separator would be found at the same place forever.
    if (separator.empty()) return {std::string(text)};
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (auto at = text.find(separator); at != std::string_view::npos; at = text.find(separator, from)) {
        pieces.emplace_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    // The rest after the last separator is always added, even when empty: "a,,b" gives "a", "" and
    // "b", "a," gives "a" and "", and empty text gives one empty piece.
    pieces.emplace_back(text.substr(from));
    return pieces;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    // An empty folder adds no slash, so the name alone stays relative.
    if (!path.empty() && path.back() != '/') path += '/';
    return path.append(name);
}

bool EqualsIgnoreCaseAscii(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // Passing both ends makes texts of different length unequal. Bytes outside A to Z, including
    // those of multi-byte characters, must match exactly.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return lower(x) == lower(y); });
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const auto x = DecodeOne(a, i);
        const auto y = DecodeOne(b, j);
        // Compares code points, not bytes, since letters that match may differ in encoded length.
        // Any two broken bytes match, as both decode to the replacement character.
        if (ToUpper(x.point) != ToUpper(y.point)) return false;
        i += x.length;
        j += y.length;
    }
    // Both texts must be used up, or a prefix would count as equal.
    return i == a.size() && j == b.size();
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string out;
    std::size_t start = 0;
    for (auto at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
        out.append(text.substr(start, at - start));
        out.append(to);
        // The search goes on after the match and never looks at inserted text, so replacing "aa"
        // with "a" in "aaa" gives "aa" and a replacement that contains `from` cannot loop.
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    return ParseNumber<std::int32_t>(text);
}
std::optional<std::int64_t> ParseInt64(std::string_view text) {
    return ParseNumber<std::int64_t>(text);
}
std::optional<double> ParseDouble(std::string_view text) {
    return ParseNumber<double>(text);
}

std::string FormatDouble(double value) {
    return FormatShortest(value, 15);
}
std::string FormatFloat(float value) {
    // The value stays a float, so 0.1f is written "0.1" without the extra digits a double would
    // show. With 7 plain digits, 1e7 becomes "1E+07".
    return FormatShortest(value, 7);
}

std::optional<std::string> FormatComposite(std::string_view pattern, std::span<const std::string> values) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t at = 0; at < pattern.size();) {
        const char c = pattern[at++];
        if (c == '{' || c == '}') {
            // A doubled brace stands for one literal brace and is checked before placeholders:
            // "{{0}}" gives "{0}", with nothing inserted.
            if (at < pattern.size() && pattern[at] == c) {
                out += c;
                ++at;
                continue;
            }
            // A lone closing brace or a bad placeholder fails the whole pattern, and the text
            // built so far is dropped.
            if (c == '}' || !AppendPlaceholder(pattern, at, values, out)) return std::nullopt;
            continue;
        }
        // Copying byte by byte is fine for UTF-8, because brace bytes never occur inside a
        // multi-byte character.
        out += c;
    }
    return out;
}

}  // namespace base
