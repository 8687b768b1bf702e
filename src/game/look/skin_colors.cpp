#include "game/look/skin_colors.h"

#include <array>
#include <string>
#include <utility>

#include "economy/skins/skins_manager.h"

namespace Glyphweave {
namespace {

// The skin group of the game's look.
constexpr std::int32_t kLookGroup = 0;

// The default look: plum letters on cream tiles, white letters on terracotta once chosen or found.
// Both pairs keep a contrast above 4.5 to 1.
constexpr base::Color kPlum = base::Color::FromRgba8(0x4b, 0x2d, 0x52);
constexpr base::Color kWhite = base::Color::White();

constexpr std::array<std::pair<std::string_view, base::Color>, 4> kDefaults{{
    {"WeelLetterNormal", kPlum},
    {"WeelLeterActive", kWhite},
    {"GridCellLeterHint", kPlum},
    {"GridCellLeterFound", kWhite},
}};

}  // namespace

base::Color SkinColor(std::string_view itemId) {
    Vexmoor::Skins::ThemeItem* item = nullptr;
    const Vexmoor::Skins::ItemId* id = nullptr;
    if (Vexmoor::Skins::SkinsManager::GetSkinItem(std::string(itemId), kLookGroup, item, id) && item != nullptr) {
        return item->GetColor();
    }
    for (const auto& [name, color] : kDefaults) {
        if (name == itemId) return color;
    }
    return kWhite;
}

void OnSkinChanged(const base::Lifetime& owner, std::function<void()> callback) {
    Vexmoor::Skins::SkinsManager::SkinActivatedEvent().Subscribe(owner, std::move(callback));
}

}  // namespace Glyphweave
