/*
 * Holds decimal numbers as a 64-bit coefficient and a scale, and does the work between them in 128
 * bits. Text and floats are turned into digits, gathered in the wide type, and narrowed once the
 * result is known to fit; what doesn't fit comes back as none. Comparison brings both sides to one
 * scale first, so it neither rounds nor overflows. Conversion to double goes through the text
 * form.
 */
#include "base/decimal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "base/text.h"

namespace base {
namespace {

// Scales stay at or below 18, so two aligned 64-bit coefficients always fit in 128 bits.
__extension__ using Wide = __int128;

// Wide holds powers up to 10^38. The callers stop at 19, because a full 64-bit coefficient times
// 10^19 is about 9.2e37 and still fits, while 10^20 could overflow.
constexpr Wide PowerOfTen(int power) {
    Wide result = 1;
    for (int i = 0; i < power; ++i) result *= 10;
    return result;
}

bool FitsInt64(Wide value) {
    return value >= std::numeric_limits<std::int64_t>::min() &&
           value <= std::numeric_limits<std::int64_t>::max();
}

/// Builds a value from significant digits and the power of ten of the last digit, dropping
/// trailing zeros the digits only hold for the exponent's sake.
std::optional<Decimal> FromDigits(bool negative, std::string_view digits, int lastDigitPower) {
    // Keeps at least one digit, so a row of zeros ends as "0". For 0.99f the digits "9900000" with
    // last power -7 become "99" with -2, which is coefficient 99 and scale 2.
    while (digits.size() > 1 && digits.back() == '0') {
        digits.remove_suffix(1);
        ++lastDigitPower;
    }
    Wide coefficient = 0;
    for (const char c : digits) {
        coefficient = coefficient * 10 + (c - '0');
        // Checked after each digit, so the wide value can't overflow however many digits come in.
        if (coefficient > std::numeric_limits<std::int64_t>::max()) return std::nullopt;
    }
    // A scale can't be negative, so a positive power is multiplied into the coefficient: "15" with
    // power 9 becomes 15000000000 with scale 0.
    if (lastDigitPower > 0) {
        if (lastDigitPower > 19) return std::nullopt;
        coefficient *= PowerOfTen(lastDigitPower);
        lastDigitPower = 0;
    }
    if (negative) coefficient = -coefficient;
    if (!FitsInt64(coefficient)) return std::nullopt;
    return Decimal::Create(static_cast<std::int64_t>(coefficient), -lastDigitPower);
}

/// Reads "d.ddde±xx" as to_chars writes it.
std::optional<Decimal> FromScientific(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    const auto e = text.find('e');
    if (e == std::string_view::npos) return std::nullopt;
    std::string digits;
    for (const char c : text.substr(0, e)) {
        if (c != '.') digits += c;
    }
    int exponent = 0;
    auto exponentText = text.substr(e + 1);
    if (exponentText.starts_with('+')) exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    if (digits == "0") return Decimal();
    // The exponent belongs to the first digit; the last one stands size - 1 places lower.
    // "1.230000e+01" has seven digits, so its last power is 1 - 7 + 1 = -5.
    return FromDigits(negative, digits, exponent - static_cast<int>(digits.size()) + 1);
}

}  // namespace

std::optional<Decimal> Decimal::Create(std::int64_t coefficient, int scale) {
    if (scale < 0 || scale > kMaxScale) return std::nullopt;
    return Decimal(coefficient, scale);
}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    text = Trim(text);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    const auto point = text.find('.');
    // Without a point, find gives npos and the whole text is taken. Either side of the point may
    // be empty but not both: ".5" and "5." are read, "." is not.
    const auto whole = text.substr(0, point);
    const auto fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (whole.empty() && fraction.empty()) return std::nullopt;
    if (fraction.size() > kMaxScale) return std::nullopt;

    Wide coefficient = 0;
    for (const char c : std::string(whole) + std::string(fraction)) {
        // Also rejects a second point or sign, since those end up among the digits.
        if (c < '0' || c > '9') return std::nullopt;
        coefficient = coefficient * 10 + (c - '0');
        // Lets the magnitude reach 2^63, one above the largest positive value, so that the
        // smallest negative coefficient can be read. FitsInt64 below then refuses that magnitude
        // without a minus sign.
        if (coefficient > Wide{std::numeric_limits<std::int64_t>::max()} + 1) return std::nullopt;
    }
    if (negative) coefficient = -coefficient;
    if (!FitsInt64(coefficient)) return std::nullopt;
    return Decimal(static_cast<std::int64_t>(coefficient), static_cast<int>(fraction.size()));
}

std::optional<Decimal> Decimal::FromFloat(float value) {
    if (!std::isfinite(value)) return std::nullopt;
    char buffer[64];
    // Six digits after the point make seven significant ones, which removes the noise of the
    // float's binary form.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                      std::chars_format::scientific, 6);
    return FromScientific(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

std::string Decimal::ToString() const {
    const bool negative = coefficient < 0;
    // Through the unsigned magnitude, so that the smallest coefficient has a positive form.
    const auto magnitude =
        negative ? 0 - static_cast<std::uint64_t>(coefficient) : static_cast<std::uint64_t>(coefficient);
    std::string digits = std::to_string(magnitude);
    const auto fractionDigits = static_cast<std::size_t>(scale);
    // Pads so that one digit stands before the point: coefficient 5 with scale 2 goes from "5" to
    // "005" and then to "0.05".
    if (digits.size() <= fractionDigits) digits.insert(0, fractionDigits - digits.size() + 1, '0');
    if (fractionDigits > 0) digits.insert(digits.size() - fractionDigits, 1, '.');
    return negative ? '-' + digits : digits;
}

double Decimal::ToDouble() const {
    // Through text, so that the double is the one nearest to the exact value.
    return ParseDouble(ToString()).value_or(0.0);
}

std::optional<Decimal> Decimal::ScaleByPowerOfTen(int power) const {
    // Keeps the subtraction below from overflowing; powers this large would fail the later limits
    // anyway.
    if (power > 40 || power < -40) return std::nullopt;
    const int newScale = scale - power;
    if (newScale > kMaxScale) return std::nullopt;
    // Moving the point is enough while the scale stays in range: 19.99 times 10^2 is 1999 with
    // scale 0. Beyond that the coefficient has to grow, so 10^3 gives 1999 * 10 = 19990.
    if (newScale >= 0) return Decimal(coefficient, newScale);
    if (-newScale > 19) return std::nullopt;
    const Wide scaled = Wide{coefficient} * PowerOfTen(-newScale);
    if (!FitsInt64(scaled)) return std::nullopt;
    return Decimal(static_cast<std::int64_t>(scaled), 0);
}

std::int64_t Decimal::Truncate() const {
    // Integer division drops the fraction, so -1.99 gives -1. The divisor is at least 1, so the
    // result fits 64 bits.
    return static_cast<std::int64_t>(Wide{coefficient} / PowerOfTen(scale));
}

std::strong_ordering Decimal::operator<=>(const Decimal& other) const {
    // 1.1 and 1.10 meet at scale 2 as 110 and 110, and so compare equal.
    const int common = std::max(scale, other.scale);
    const Wide a = Wide{coefficient} * PowerOfTen(common - scale);
    const Wide b = Wide{other.coefficient} * PowerOfTen(common - other.scale);
    return a <=> b;
}

}  // namespace base
