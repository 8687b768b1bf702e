#pragma once

#include <string_view>

#include "base/math.h"

namespace Glyphweave {

/// The colour that the active skin gives a named item of the word game (wheel letters, board
/// letters). Until a skin answers, each item has the colour authored for the default look, and an
/// unknown item reads as opaque white.
base::Color SkinColor(std::string_view itemId);

}  // namespace Glyphweave
