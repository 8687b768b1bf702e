#pragma once

#include <cstdint>
#include <span>

#include "engine/records/describe.h"

namespace engine {

/// The platform the game runs on, as scene data names it.
enum class RuntimePlatform : std::uint8_t { Unknown, Android, IOS, Linux, Windows, MacOS, Editor };

template <>
struct EnumTraits<RuntimePlatform> {
    static std::span<const EnumEntry<RuntimePlatform>> Entries();
};

/// From the device's platform name; the authoring tool counts as the editor whatever it runs on.
RuntimePlatform CurrentRuntimePlatform();

}  // namespace engine
