#include "app/game.h"

#include "ads/register_types.h"
#include "analytics/register_types.h"
#include "datalake/network.h"
#include "datalake/vdl.h"
#include "economy/register_types.h"
#include "framework/register_types.h"
#include "game/register_types.h"
#include "support/register_types.h"
#include "ui/register_types.h"

#include "base/log.h"
#include "engine/core/application.h"
#include "engine/register_types.h"
#include "engine/scene/scene_manager.h"
#include "framework/register_types.h"

namespace app {

void RegisterAllTypes(engine::TypeRegistry& types) {
    engine::RegisterEngineTypes(types);
    Vexmoor::RegisterFrameworkTypes(types);
    Vexmoor::Analytics::RegisterAnalyticsTypes(types);
    VexmoorDL::RegisterDataLakeTypes(types);
    Vexmoor::Currency::RegisterEconomyTypes(types);
    Vexmoor::Ads::RegisterAdsTypes(types);
    Vexmoor::UI::RegisterScreensTypes(types);
    Vexmoor::Support::RegisterSupportTypes(types);
    Vexmoor::Words::RegisterWordGameTypes(types);
}

bool StartGame(engine::Application& application, const Options&, const Settings& settings,
               std::vector<std::string> assetFolders) {
    RegisterAllTypes(application.Types());
    VexmoorDL::Network::SetCaFile(settings.caFile);
    engine::InstallEngineSystems(application, std::move(assetFolders));
    return engine::SceneManager::Current().LoadScene(0);
}

}  // namespace app
