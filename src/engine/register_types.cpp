#include "engine/register_types.h"

#include "engine/assets/assets.h"
#include "engine/core/application.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& types) {
    types.Register<Transform>();
    types.Register<RectTransform>();
}

void InstallEngineSystems(Application& app, std::vector<std::string> assetFolders) {
    app.AddSystem<Assets>(std::move(assetFolders));
}

}  // namespace engine
