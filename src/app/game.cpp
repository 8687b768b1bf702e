#include "app/game.h"

#include "analytics/register_types.h"
#include "analytics/service/adapter_settings.h"
#include "analytics/service/analytics_service.h"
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
    Vexmoor::UI::RegisterScreensTypes(types);
    Vexmoor::Support::RegisterSupportTypes(types);
    Vexmoor::Words::RegisterWordGameTypes(types);
}

namespace {

/// Hands the adapters the settings' endpoints and keys, and leaves out of the start-up each
/// adapter whose endpoint the settings do not name, so that nothing connects and nothing
/// complains about a service this run does not use.
void ConfigureAnalyticsAdapters(const Settings& settings) {
    auto& adapters = Vexmoor::Analytics::AdapterSettings::Current();
    const DataLakeSettings& d = settings.dataLake;
    adapters.dataLake = {d.collectUrl, d.engageUrl, d.environmentKeyDev, d.environmentKeyLive, d.hashSecret};
    adapters.metricsHost = settings.metricsHost;
    adapters.caFile = settings.caFile;
    adapters.appsFlyerDevKey = settings.appsFlyer.devKey;
    adapters.googlePublicKey = settings.appsFlyer.googlePublicKey;
    std::vector<std::string> leftOut;
    if (d.collectUrl.empty() && d.engageUrl.empty()) leftOut.emplace_back("Analytics/DataLake");
    if (settings.metricsHost.empty()) leftOut.emplace_back("Analytics/Metrics");
    // The Tervane project shares the data lake's keys, and the attribution SDK waits for it.
    if (d.environmentKeyDev.empty() && d.environmentKeyLive.empty()) leftOut.emplace_back("Analytics/Tervane");
    if (adapters.appsFlyerDevKey.empty() || adapters.googlePublicKey.empty()) leftOut.emplace_back("Analytics/AppsFlyer");
    Vexmoor::Analytics::AnalyticsService::LeaveOut(std::move(leftOut));
}

}  // namespace

bool StartGame(engine::Application& application, const Options&, const Settings& settings,
               std::vector<std::string> assetFolders) {
    RegisterAllTypes(application.Types());
    VexmoorDL::Network::SetCaFile(settings.caFile);
    ConfigureAnalyticsAdapters(settings);
    engine::InstallEngineSystems(application, std::move(assetFolders));
    return engine::SceneManager::Current().LoadScene(0);
}

}  // namespace app
