#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"

namespace Vexmoor::Skins {

/// One group's saved state: the active skin and the skins the player unlocked.
struct SkinGroupVO {
    std::int32_t GroupIndex = 0;
    /// An index into the group's skins; kept as saved even when the authors removed that skin.
    std::int32_t ActiveSkinIndex = 0;
    std::vector<std::string> UnlockedSkins;

    bool IsUnlocked(const std::string& name) const;
    /// Adds the name once.
    void UnlockSkin(const std::string& name);

    static void Describe(engine::TypeBuilder<SkinGroupVO>& b);
};

/// The skins' saved state, kept under "theme_manager".
struct SkinsSaveVO {
    std::vector<SkinGroupVO> Groups;

    /// The last entry for the group, appended when there is none.
    SkinGroupVO& GetGroup(std::int32_t group);
    /// The last entry for the group, or null; nothing is added.
    const SkinGroupVO* FindGroup(std::int32_t group) const;

    static void Describe(engine::TypeBuilder<SkinsSaveVO>& b);
};

}  // namespace Vexmoor::Skins
