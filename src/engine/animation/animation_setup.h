#pragma once

namespace engine {

class Application;
class Assets;
class TypeRegistry;

void RegisterAnimationTypes(TypeRegistry& types);
/// The animator system, and controllers read as JSON assets by address.
void InstallAnimation(Application& app, Assets& assets);

}  // namespace engine
