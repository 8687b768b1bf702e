#pragma once

namespace engine {
class TypeRegistry;
}

namespace Vexmoor::Words {

/// Registers the word game's components: levels, wheel, boards, hints, HUD, map and its UI kit.
void RegisterWordGameTypes(engine::TypeRegistry& types);

}  // namespace Vexmoor::Words
