#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/records/describe.h"

/// How loud a help box speaks.
enum class HelpBoxMessageType : std::int32_t { None = 0, Info = 1, Warning = 2, Error = 3 };

template <>
struct engine::EnumTraits<HelpBoxMessageType> {
    static std::span<const engine::EnumEntry<HelpBoxMessageType>> Entries() {
        static const engine::EnumEntry<HelpBoxMessageType> entries[] = {
            {"None", HelpBoxMessageType::None},
            {"Info", HelpBoxMessageType::Info},
            {"Warning", HelpBoxMessageType::Warning},
            {"Error", HelpBoxMessageType::Error},
        };
        return entries;
    }
};

/// A note for the authors on a record's field, shown above it by the authoring tools; the game
/// itself never reads it. Attach with `TypeBuilder::FieldAttribute` after the field.
struct HelpBoxAttribute {
    std::string text;
    HelpBoxMessageType messageType = HelpBoxMessageType::Info;
};
