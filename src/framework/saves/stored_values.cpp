/*
 * Turns one JSON member into either nothing, when it is missing or of the right kind, or a short
 * text naming the field and the refused value.
 */
#include "framework/saves/stored_values.h"

#include <limits>

namespace Vexmoor::Saves::StoredValues {

bool IsCount(const base::Json& value) {
    // The kind is tested before AsInt is read; 2147483647 still passes, 2147483648 does not.
    return value.IsInt() && value.AsInt() >= 0 && value.AsInt() <= std::numeric_limits<std::int32_t>::max();
}

std::string Damaged(std::string_view field, const base::Json& value) {
    constexpr std::size_t kShown = 40;
    // A string's content stays out of the message; a dump of 50 bytes is cut to 40 plus the dots.
    std::string shown = value.IsString() ? "a text" : value.Dump();
    if (shown.size() > kShown) shown = shown.substr(0, kShown) + "...";
    return std::string(field) + ": " + shown;
}

std::optional<std::string> Count(const base::Json* value, std::string_view field) {
    if (value == nullptr || IsCount(*value)) return std::nullopt;
    return Damaged(field, *value);
}

std::optional<std::string> Flag(const base::Json* value, std::string_view field) {
    if (value == nullptr || value->IsBool()) return std::nullopt;
    return Damaged(field, *value);
}

std::optional<std::string> Text(const base::Json* value, std::string_view field) {
    if (value == nullptr || value->IsString()) return std::nullopt;
    return Damaged(field, *value);
}

}  // namespace Vexmoor::Saves::StoredValues
