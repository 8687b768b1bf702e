#include "engine/register_types.h"

#include "engine/assets/assets.h"
#include "engine/core/application.h"
#include "engine/ui/register_ui.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& types) {
    types.Register<Transform>();
    types.Register<RectTransform>();
    RegisterUiTypes(types);
}

void InstallEngineSystems(Application& app, std::vector<std::string> assetFolders) {
    app.AddSystem<Assets>(std::move(assetFolders));
    InstallUiSystems(app);
}

}  // namespace engine
