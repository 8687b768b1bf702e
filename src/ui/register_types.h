#pragma once

namespace engine {
class TypeRegistry;
}

namespace Vexmoor::UI {

/// Registers the popups and shared widgets, so that scene data can name them.
void RegisterScreensTypes(engine::TypeRegistry& types);
/// The flying-element effects; part of RegisterScreensTypes.
void RegisterEffectTypes(engine::TypeRegistry& types);
/// The generic scene behaviours; part of RegisterScreensTypes.
void RegisterComponentTypes(engine::TypeRegistry& types);
/// The tutorial's service and scene pieces; part of RegisterScreensTypes.
void RegisterTutorialTypes(engine::TypeRegistry& types);

}  // namespace Vexmoor::UI
