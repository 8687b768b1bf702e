#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Text is UTF-8 and a letter is one code point. Invalid bytes decode as U+FFFD, one per byte, so
// counting and slicing never fail on broken input. Numbers are read and written in the game's one
// culture: '.' is the decimal point and there is no digit grouping.
namespace base {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

std::u32string DecodeUtf8(std::string_view text);
/// Reads the code point at byte `at` and moves past it; a malformed byte reads as U+FFFD alone.
char32_t NextCodePoint(std::string_view text, std::size_t& at);
std::string EncodeUtf8(std::u32string_view points);
/// Code points above U+10FFFF and surrogates are written as U+FFFD.
void AppendUtf8(std::string& out, char32_t point);
bool IsValidUtf8(std::string_view text);

std::size_t CodePointCount(std::string_view text);
/// The code point at a code-point index; none past the end.
std::optional<char32_t> CodePointAt(std::string_view text, std::size_t index);
/// Up to `count` code points from code-point index `start`; empty when start is past the end.
std::string SubstringByCodePoints(std::string_view text, std::size_t start,
                                  std::size_t count = std::string_view::npos);

/// Simple one-to-one case mappings: the text keeps its number of code points.
char32_t ToLower(char32_t point);
char32_t ToUpper(char32_t point);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

bool IsWhiteSpace(char32_t point);
/// Removes white space (ASCII and Unicode) from both ends; the view points into `text`.
std::string_view Trim(std::string_view text);

/// Keeps empty pieces: "a,,b" gives three. An empty separator gives the whole text as one piece.
std::vector<std::string> Split(std::string_view text, char separator);
std::vector<std::string> Split(std::string_view text, std::string_view separator);
/// A folder and a name with one '/' between them; an empty folder gives the name alone.
std::string JoinPath(std::string_view folder, std::string_view name);

inline bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix);
}
inline bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.ends_with(suffix);
}
inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

bool EqualsIgnoreCaseAscii(std::string_view a, std::string_view b);
/// Compares code point by code point after upper-casing each, so "ÄPFEL" equals "äpfel".
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

/// Every occurrence, left to right, without overlaps; an empty `from` leaves the text as it is.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

// Parsing never throws. White space around the number and a leading '+' are allowed; anything
// else that is not part of the number, an out-of-range value, infinities and NaN give none.
std::optional<std::int32_t> ParseInt32(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

/// The shortest text that reads back to the same value, in the form "2.5", "0.1", "3", "-0",
/// "1E-05", "1.5E+15". Plain digits are used while the decimal exponent is at least -4 and below
/// the larger of the digit count and 15 (7 for a float); otherwise "E", a sign and at least two
/// exponent digits. Not-a-number and infinities are "NaN", "Infinity" and "-Infinity".
std::string FormatDouble(double value);
std::string FormatFloat(float value);

/// Fills "{0}", "{1}" ... with values in order; "{{" and "}}" stand for braces. A placeholder may
/// carry an alignment ("{0,5}" pads on the left, "{0,-5}" on the right, counted in code points)
/// and a format after ':' that is ignored, since the values are texts already. A malformed
/// pattern or an index without a value gives none.
std::optional<std::string> FormatComposite(std::string_view pattern, std::span<const std::string> values);

}  // namespace base
