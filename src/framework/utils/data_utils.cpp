/*
 * Turns colour texts and packed numbers into channels, mixes or draws colours, and formats second
 * counts as clock texts. The functions keep no state of their own; the random ones draw from the
 * engine's generator.
 */
#include "framework/utils/data_utils.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/random.h"

namespace Vexmoor::Utils {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The caller makes sure that `at + 1` is inside the text. "7F" gives 7 * 16 + 15 = 127.
std::uint8_t HexPair(const std::string& text, std::size_t at) {
    const int high = HexDigit(text[at]);
    const int low = HexDigit(text[at + 1]);
    if (high < 0 || low < 0) throw std::invalid_argument("ColorUtils: not a hexadecimal colour: " + text);
    return static_cast<std::uint8_t>(high * 16 + low);
}

std::string RemoveAll(std::string text, const std::string& mark) {
    // Searches again from the same position, since erasing moves the following text there;
    // adjacent marks are all removed.
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
        text.erase(at, mark.size());
    return text;
}

// A span's part with at least two digits, its sign before them.
std::string TwoDigits(std::int32_t part) {
    // Division and remainder keep the sign in C++, so every nonzero part of a negative span
    // carries its own: -65 seconds read "-01:-05".
    return part < 0 ? fmt::format("-{:02}", -part) : fmt::format("{:02}", part);
}

}  // namespace

Color32 ColorUtils::ConvertHexToColor(const std::string& hex) {
    const std::string digits = RemoveAll(RemoveAll(hex, "0x"), "#");
    if (digits.size() < 6) throw std::invalid_argument("ColorUtils: not a hexadecimal colour: " + hex);
    // "#FF8000" gives 255, 128, 0 and alpha 255. With seven digits, or more than eight, the
    // surplus is ignored.
    const std::uint8_t alpha = digits.size() == 8 ? HexPair(digits, 6) : 255;
    return {HexPair(digits, 0), HexPair(digits, 2), HexPair(digits, 4), alpha};
}

Color32 ColorUtils::ConvertUintToColor(std::uint32_t argb) {
    // Each cast keeps the low 8 bits: 0x80FF4000 gives red 255, green 64, blue 0 and alpha 128.
    return {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
            static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)};
}

// The channels are drawn independently, so the result need not lie on the blend between the two
// colours; their alpha is ignored.
base::Color ColorUtils::GetRandomColor(base::Color start, base::Color end) {
    const float r = engine::Random::Range(start.r, end.r);
    const float g = engine::Random::Range(start.g, end.g);
    const float b = engine::Random::Range(start.b, end.b);
    return {r, g, b, 1};
}

base::Color ColorUtils::GetRandomColor() {
    return GetRandomColor({0, 0, 0, 1}, {1, 1, 1, 1});
}

base::Color ColorUtils::ColorLerp(base::Color start, base::Color end, float value) {
    return {start.r + (end.r - start.r) * value, start.g + (end.g - start.g) * value,
            start.b + (end.b - start.b) * value, start.a + (end.a - start.a) * value};
}

std::string DateTimeFormat::SecondsToTime(std::int32_t seconds) {
    // 3725 seconds are 62 minutes and 5 seconds, shown as "02:05".
    return TwoDigits(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60);
}

std::string DateTimeFormat::SecondsToTimeHMS(std::int32_t seconds) {
    // Hours wrap at 24: 90000 seconds, 25 hours, read "01:00:00".
    return TwoDigits(seconds / 3600 % 24) + ":" + TwoDigits(seconds / 60 % 60) + ":" +
           TwoDigits(seconds % 60);
}

}  // namespace Vexmoor::Utils
