/*
 * Keeps the saved skin state per group, as a flat list searched by GroupIndex rather than by
 * position. Lookups run from the back, so with entries for groups 0, 1, 0 a search for group 0
 * finds the third.
 */
#include "economy/skins/skins_save_vo.h"

#include <algorithm>

namespace Vexmoor::Skins {

void SkinGroupVO::Describe(engine::TypeBuilder<SkinGroupVO>& b) {
    b.Field("GroupIndex", &SkinGroupVO::GroupIndex);
    b.Field("ActiveSkinIndex", &SkinGroupVO::ActiveSkinIndex);
    b.Field("UnlockedSkins", &SkinGroupVO::UnlockedSkins);
}

bool SkinGroupVO::IsUnlocked(const std::string& name) const {
    return std::find(UnlockedSkins.begin(), UnlockedSkins.end(), name) != UnlockedSkins.end();
}

void SkinGroupVO::UnlockSkin(const std::string& name) {
    if (!IsUnlocked(name)) UnlockedSkins.push_back(name);
}

void SkinsSaveVO::Describe(engine::TypeBuilder<SkinsSaveVO>& b) { b.Field("Groups", &SkinsSaveVO::Groups); }

const SkinGroupVO* SkinsSaveVO::FindGroup(std::int32_t group) const {
    for (auto entry = Groups.rbegin(); entry != Groups.rend(); ++entry) {
        if (entry->GroupIndex == group) return &*entry;
    }
    return nullptr;
}

// Adding a group may reallocate the list, so references and pointers obtained earlier from
// GetGroup or FindGroup must not be kept across this call.
SkinGroupVO& SkinsSaveVO::GetGroup(std::int32_t group) {
    for (auto entry = Groups.rbegin(); entry != Groups.rend(); ++entry) {
        if (entry->GroupIndex == group) return *entry;
    }
    // A new group starts with skin index 0 active and no unlocked names.
    Groups.push_back({group, 0, {}});
    return Groups.back();
}

}  // namespace Vexmoor::Skins
