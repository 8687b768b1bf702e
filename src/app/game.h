#pragma once

#include <string>
#include <vector>

#include "app/options.h"

namespace engine {
class Application;
class TypeRegistry;
}  // namespace engine

namespace app {

/// Registers the types of every floor, so that any shipped scene or template can name them.
void RegisterAllTypes(engine::TypeRegistry& types);

/// Installs the engine's systems over the asset folders and loads the first scene.
bool StartGame(engine::Application& application, const Options& options, const Settings& settings,
               std::vector<std::string> assetFolders);

}  // namespace app
