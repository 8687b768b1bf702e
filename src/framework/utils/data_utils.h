#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "base/math.h"
#include "engine/core/object.h"

namespace Vexmoor::Utils {

/// Arrays of described records as JSON text, wrapped in an object under "Items".
class JsonRecordArray {
public:
    template <typename T>
    struct Wrapper {
        std::vector<T> Items;
        static void Describe(engine::TypeBuilder<Wrapper>& b) { b.Field("Items", &Wrapper::Items); }
    };

    template <typename T>
    static std::string ToJsonArray(const std::vector<T>& array, bool prettyPrint = false) {
        Wrapper<T> wrapper;
        wrapper.Items = array;
        return engine::ToJson(wrapper).Dump(prettyPrint ? 4 : -1);
    }
    /// None when the text isn't such an object or an element doesn't read.
    template <typename T>
    static std::optional<std::vector<T>> FromJsonArray(const std::string& text) {
        const auto json = base::Json::Parse(text);
        Wrapper<T> wrapper;
        if (!json || !engine::OverwriteFromJson(wrapper, *json, "JSON array")) return std::nullopt;
        return std::move(wrapper.Items);
    }
};

/// A colour as four 8-bit channels.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
};

/// Colour parsing, comparison, mixing and chance.
class ColorUtils {
public:
    static bool IsEqualTo(Color32 first, Color32 second) { return first == second; }
    /// "#RRGGBB", "0xRRGGBBAA" and the like; alpha is 255 unless the digits are exactly eight.
    /// Throws std::invalid_argument when there are not six hexadecimal digits to read.
    static Color32 ConvertHexToColor(const std::string& hex);
    /// 0xAARRGGBB.
    static Color32 ConvertUintToColor(std::uint32_t argb);
    /// Opaque, each channel drawn between the two colours' channels, both ends included.
    static base::Color GetRandomColor(base::Color start, base::Color end);
    static base::Color GetRandomColor();
    /// The value is not clamped.
    static base::Color ColorLerp(base::Color start, base::Color end, float value);
};

/// Countdown texts from whole seconds.
class DateTimeFormat {
public:
    /// "mm:ss" of the span; hours are not shown.
    static std::string SecondsToTime(std::int32_t seconds);
    /// "hh:mm:ss" of the span; whole days are not shown.
    static std::string SecondsToTimeHMS(std::int32_t seconds);
};

}  // namespace Vexmoor::Utils
