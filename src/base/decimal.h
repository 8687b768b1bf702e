#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace base {

/// An exact decimal number for money: a 64-bit coefficient and a count of fraction digits (0 to 18),
/// so that 19.99 is 1999 with scale 2. It keeps the digits it was given ("1.10" stays "1.10") and
/// compares by value. Every operation whose result would not fit gives none.
class Decimal {
public:
    static constexpr int kMaxScale = 18;

    constexpr Decimal() = default;
    /// None when the scale is outside 0 to kMaxScale.
    static std::optional<Decimal> Create(std::int64_t coefficient, int scale);

    /// "[+|-]digits[.digits]" in the game's culture, white space around allowed.
    static std::optional<Decimal> Parse(std::string_view text);
    /// A single-precision value rounded to seven significant digits, half to even, the precision a
    /// float carries; 0.99f is exactly 0.99.
    static std::optional<Decimal> FromFloat(float value);

    constexpr int Scale() const { return scale; }

    /// Digits with '.' as the decimal point and every fraction digit held: "19.99", "-0.50", "3".
    std::string ToString() const;
    double ToDouble() const;

    /// The value times 10^power; power may be negative.
    std::optional<Decimal> ScaleByPowerOfTen(int power) const;
    /// The whole part, cut toward zero.
    std::int64_t Truncate() const;

    bool operator==(const Decimal& other) const { return (*this <=> other) == 0; }
    std::strong_ordering operator<=>(const Decimal& other) const;

private:
    constexpr Decimal(std::int64_t coefficient, int scale) : coefficient(coefficient), scale(scale) {}
    std::int64_t coefficient = 0;
    int scale = 0;
};

}  // namespace base
