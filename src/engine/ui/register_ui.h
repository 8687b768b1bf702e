#pragma once

namespace engine {

class Application;
class TypeRegistry;

/// Registers the UI toolkit's components and records.
void RegisterUiTypes(TypeRegistry& types);
/// Adds the UI's systems (pointer events, layout and drawing) and its asset loaders.
void InstallUiSystems(Application& app);

}  // namespace engine
