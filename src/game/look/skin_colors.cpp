#include "game/look/skin_colors.h"

#include <array>
#include <utility>

namespace Glyphweave {
namespace {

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
    for (const auto& [id, color] : kDefaults) {
        if (id == itemId) return color;
    }
    return kWhite;
}

}  // namespace Glyphweave
