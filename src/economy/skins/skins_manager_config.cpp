/*
 * Registers the authored skin data with the engine's type builder and gives each SkinType a name.
 * A SkinsManagerConfig holds groups, a group holds item ids and themes, and a theme holds its
 * items, so the Describe methods follow the same nesting. Each one pairs a text name with a member
 * pointer, and the two are independent: renaming a member leaves its text name as it was.
 */
#include "economy/skins/skins_manager_config.h"

namespace Vexmoor::Skins {

// PreloadAsset is left out because it exists only at run time; the three authored values are
// listed.
void ThemeItem::Describe(engine::TypeBuilder<ThemeItem>& b) {
    b.Field("preload", &ThemeItem::preload);
    b.Field("color", &ThemeItem::color);
    b.Field("ResourcePath", &ThemeItem::ResourcePath);
}

void ItemId::Describe(engine::TypeBuilder<ItemId>& b) {
    b.Field("id", &ItemId::id);
    b.Field("skinType", &ItemId::skinType);
}

void Theme::Describe(engine::TypeBuilder<Theme>& b) {
    b.Field("name", &Theme::name);
    b.Field("isLocked", &Theme::isLocked);
    b.Field("themeItems", &Theme::themeItems);
}

// Ids and each skin's themeItems run in parallel: the item at index 1 of a skin dresses the id at
// index 1, so reordering Ids means reordering the items of the skins too.
void SkinsGroup::Describe(engine::TypeBuilder<SkinsGroup>& b) {
    b.Field("Ids", &SkinsGroup::Ids);
    b.Field("Skins", &SkinsGroup::Skins);
}

void SkinsManagerConfig::Describe(engine::TypeBuilder<SkinsManagerConfig>& b) {
    b.Base<ServiceConfig>();
    b.Field("themesEnabled", &SkinsManagerConfig::themesEnabled);
    b.Field("debugUnlockAllThemes", &SkinsManagerConfig::debugUnlockAllThemes);
    b.Field("_groups", &SkinsManagerConfig::_groups);
}

void SkinId::Describe(engine::TypeBuilder<SkinId>& b) {
    b.Field("id", &SkinId::id);
    b.Field("skinId", &SkinId::skinId);
    b.Field("groupID", &SkinId::groupID);
}

std::string ToString(SkinType type) { return engine::EnumName(type); }

}  // namespace Vexmoor::Skins

std::span<const engine::EnumEntry<Vexmoor::Skins::SkinType>> engine::EnumTraits<Vexmoor::Skins::SkinType>::Entries() {
    using Vexmoor::Skins::SkinType;
    // Static storage keeps the returned span valid after the call ends.
    static constexpr engine::EnumEntry<SkinType> entries[] = {{"Color", SkinType::Color},
                                                              {"Image", SkinType::Image},
                                                              {"Template", SkinType::Template},
                                                              {"Material", SkinType::Material},
                                                              {"Font", SkinType::Font}};
    return entries;
}
