#include "analytics/register_types.h"

#include "analytics/remote_config/remote_binders.h"
#include "analytics/remote_config/remote_config_manager_firebase.h"
#include "analytics/service/analytics_service.h"

namespace Vexmoor::Analytics {

void RegisterAnalyticsTypes(engine::TypeRegistry& types) {
    types.Register<AnalyticsService>();
    types.Register<FirebaseSDK::FirebaseDependencies>();
    types.Register<FirebaseSDK::RemoteConfigManagerFirebase>();
    types.Register<RemoteConfig::RemoteJsonObject>();
    types.Register<RemoteConfig::RemoteFieldByName>();
    types.Register<RemoteConfig::RemoteVarAnalyticsTracker>();
}

}  // namespace Vexmoor::Analytics
