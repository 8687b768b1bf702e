#pragma once

#include <string>
#include <vector>

namespace engine {

class Application;
class TypeRegistry;

/// Registers every component and record type of the engine, so that scene data can name them.
void RegisterEngineTypes(TypeRegistry& types);

/// Adds the engine's systems (assets, input, animation, layout, drawing, sound) to an application.
void InstallEngineSystems(Application& app, std::vector<std::string> assetFolders);

}  // namespace engine
