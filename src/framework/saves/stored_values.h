#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/json.h"

namespace Vexmoor::Saves {

/// Checks of the values that a composed record keeps, for the EntryDamage it gives LoadChecked.
/// Each takes the record's member (null when missing, which is no damage: an older document may
/// lack a field) and gives "field: why" when the value is not of its kind or no play writes it.
namespace StoredValues {

/// A count, a balance or a level number: a whole number from 0 to the largest 32-bit one.
bool IsCount(const base::Json& value);
std::optional<std::string> Count(const base::Json* value, std::string_view field);
std::optional<std::string> Flag(const base::Json* value, std::string_view field);
std::optional<std::string> Text(const base::Json* value, std::string_view field);
/// A list whose every element passes `element` (given the element and its field name).
template <typename Check>
std::optional<std::string> List(const base::Json* value, std::string_view field, Check element);
/// "field: the value", the value shortened so that a huge one makes no huge line.
std::string Damaged(std::string_view field, const base::Json& value);

template <typename Check>
std::optional<std::string> List(const base::Json* value, std::string_view field, Check element) {
    if (value == nullptr) return std::nullopt;
    if (!value->IsArray()) return Damaged(field, *value);
    for (std::size_t i = 0; i < value->Size(); ++i) {
        if (auto damage = element(value->At(i), std::string(field) + "[" + std::to_string(i) + "]")) return damage;
    }
    return std::nullopt;
}

}  // namespace StoredValues
}  // namespace Vexmoor::Saves
