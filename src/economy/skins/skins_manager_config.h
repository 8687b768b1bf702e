#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "base/math.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/text/font.h"
#include "framework/services/service.h"

namespace Vexmoor::Skins {

/// The kind of value a skin gives for one item id.
enum class SkinType : std::int32_t { Color = 0, Image = 1, Template = 2, Material = 3, Font = 4 };

/// An item's asset once loaded: a picture, a typeface, or the prototype of an object template.
using ThemeAsset = std::variant<std::monostate, std::shared_ptr<engine::Sprite>, std::shared_ptr<engine::Font>,
                                engine::Ref<engine::Object>, std::shared_ptr<engine::Material>>;

/// One skin's value for one item id: a colour, or the address of an asset.
struct ThemeItem {
    /// Loaded while the game starts, so that views can show it at once.
    bool preload = false;
    base::Color color{1, 1, 1, 1};
    std::string ResourcePath;
    /// Run time only: the loaded asset, or none.
    ThemeAsset PreloadAsset;

    const base::Color& GetColor() const { return color; }
    const std::string& GetResourcesPath() const { return ResourcePath; }
    bool HasPreloadAsset() const { return !std::holds_alternative<std::monostate>(PreloadAsset); }

    static void Describe(engine::TypeBuilder<ThemeItem>& b);
};

/// A named visual element that every skin of a group dresses, and the kind of value it takes.
struct ItemId {
    std::string id;
    SkinType skinType = SkinType::Color;
    static void Describe(engine::TypeBuilder<ItemId>& b);
};

/// One skin: its name (also its localisation key) and one item for each id of its group, in order.
struct Theme {
    std::string name;
    bool isLocked = false;
    std::vector<ThemeItem> themeItems;
    static void Describe(engine::TypeBuilder<Theme>& b);
};

/// One independently skinned area: the ids it dresses and the skins that dress them.
struct SkinsGroup {
    std::vector<ItemId> Ids;
    std::vector<Theme> Skins;
    static void Describe(engine::TypeBuilder<SkinsGroup>& b);
};

/// The skins manager's authored record; a group's number is its index in the list.
struct SkinsManagerConfig : ServiceConfig {
    bool themesEnabled = false;
    bool debugUnlockAllThemes = false;
    std::vector<SkinsGroup> _groups;

    bool ThemesEnabled() const { return themesEnabled; }
    bool DebugUnlockAllThemes() const { return debugUnlockAllThemes; }
    const std::vector<SkinsGroup>& Groups() const { return _groups; }

    static void Describe(engine::TypeBuilder<SkinsManagerConfig>& b);
};

/// Names a skin of a group for buttons; `skinId` is a choice index used only while authoring.
struct SkinId {
    std::string id;
    std::int32_t skinId = 0;
    std::int32_t groupID = 0;
    static void Describe(engine::TypeBuilder<SkinId>& b);
};

/// What the skins manager asks of a registered themed view.
class IThemeBehaviour {
public:
    virtual ~IThemeBehaviour() = default;
    virtual const std::string& ID() const = 0;
    virtual void ID(const std::string& value) = 0;
    /// Shows the view again from the active skin of its group.
    virtual void NotifyThemeChanged() = 0;
};

std::string ToString(SkinType type);

}  // namespace Vexmoor::Skins

template <>
struct engine::EnumTraits<Vexmoor::Skins::SkinType> {
    static std::span<const engine::EnumEntry<Vexmoor::Skins::SkinType>> Entries();
};
