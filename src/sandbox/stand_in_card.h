#pragma once

#include <string_view>

namespace engine {
class Object;
}

namespace sandbox {

/// Keeps a stand-in's card, drawn for a portrait phone, whole in any window: where the card would
/// be taller than the window at the blend it was drawn with, the scale follows the height, so that
/// its buttons stay on screen. `cardPath` names the centred card under `root`.
void FitCardToWindow(engine::Object& root, std::string_view cardPath);

}  // namespace sandbox
