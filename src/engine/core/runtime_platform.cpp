/*
 * Names the runtime platforms and works out which one the game is on, by matching the device's
 * platform name against the same table that gives the enum its names. With no application, no
 * device or no matching name the answer is Unknown.
 */
#include "engine/core/runtime_platform.h"

#include <array>

#include "engine/core/application.h"

namespace engine {

std::span<const EnumEntry<RuntimePlatform>> EnumTraits<RuntimePlatform>::Entries() {
    static constexpr std::array<EnumEntry<RuntimePlatform>, 7> entries{{
        {"Unknown", RuntimePlatform::Unknown},
        {"Android", RuntimePlatform::Android},
        {"IOS", RuntimePlatform::IOS},
        {"Linux", RuntimePlatform::Linux},
        {"Windows", RuntimePlatform::Windows},
        {"MacOS", RuntimePlatform::MacOS},
        {"Editor", RuntimePlatform::Editor},
    }};
    return entries;
}

RuntimePlatform CurrentRuntimePlatform() {
    if (!Application::Exists()) return RuntimePlatform::Unknown;
    const platform::Platform& device = Application::Current().Platform();
    // Tested before the device, so the editor is reported even when there is no device.
    if (device.inEditor) return RuntimePlatform::Editor;
    if (device.device == nullptr) return RuntimePlatform::Unknown;
    const std::string name = device.device->PlatformName();
    for (const auto& entry : EnumTraits<RuntimePlatform>::Entries()) {
        if (EqualsIgnoreCase(entry.name, name)) return entry.value;
    }
    return RuntimePlatform::Unknown;
}

}  // namespace engine
