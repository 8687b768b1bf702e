#pragma once

#include <functional>
#include <string_view>

#include "base/event.h"
#include "base/math.h"

namespace Glyphweave {

/// The colour that the active skin of the game's look gives a named item (wheel letters, board
/// letters). While no skin answers for it, the item has the colour of the default look, and an
/// unknown item reads as opaque white.
base::Color SkinColor(std::string_view itemId);

/// Calls back, while the owner lives, each time the player puts on another skin.
void OnSkinChanged(const base::Lifetime& owner, std::function<void()> callback);

}  // namespace Glyphweave
