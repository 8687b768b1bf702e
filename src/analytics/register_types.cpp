/*
 * Lists the analytics module's types for the engine's type registry in one function: the service
 * and its adapters, Firebase support, remote configuration, consent, trackers and social features.
 * It holds no state and creates none of these objects; it only hands their types to the registry
 * it is given.
 */
#include "analytics/register_types.h"

#include "analytics/consent/activate_after_consent.h"
#include "analytics/consent/forget_me_delivery.h"
#include "analytics/consent/forget_me_finisher.h"
#include "analytics/consent/gdpr_forget_me_button.h"
#include "analytics/consent/gdpr_popup.h"
#include "analytics/consent/gdpr_service.h"
#include "analytics/attribution/apps_flyer_analytic_service_platform.h"
#include "analytics/datalake_adapter/vexmoor_data_lake_analytic_service_platform.h"
#include "analytics/metrics_adapter/vexmoor_metrics_analytic_service_platform.h"
#include "analytics/outside_adapters/facebook_analytic_service_platform.h"
#include "analytics/outside_adapters/firebase_analytic_service_platform.h"
#include "analytics/outside_adapters/game_analytics_analytic_service_platform.h"
#include "analytics/outside_adapters/tervane_analytic_service_platform.h"
#include "analytics/remote_config/remote_binders.h"
#include "analytics/remote_config/remote_config_manager_firebase.h"
#include "analytics/service/analytics_service.h"
#include "analytics/social/facebook_manager.h"
#include "analytics/social/share_button.h"
#include "analytics/social/firebase_cloud_messaging_manager.h"
#include "analytics/trackers/play_fact_trackers.h"

namespace Vexmoor::Analytics {

// A new analytics type needs its header included above and a line here. The adapters shown pair
// this with a static Describe, which names their base and the fields the engine should know.
void RegisterAnalyticsTypes(engine::TypeRegistry& types) {
    types.Register<AnalyticsService>();
    // The adapters, each sending events to a destination of its own. They are separate types, so
    // registering one does not bring in another.
    types.Register<VexmoorDataLakeAnalyticServicePlatform>();
    types.Register<VexmoorMetricsAnalyticServicePlatform>();
    types.Register<TervaneAnalyticServicePlatform>();
    types.Register<FacebookAnalyticServicePlatform>();
    types.Register<FirebaseAnalyticServicePlatform>();
    types.Register<GameAnalyticsAnalyticServicePlatform>();
    types.Register<AppsFlyerAnalyticServicePlatform>();
    // The Firebase adapter polls this type's status and does not initialize until it reads
    // Available, so the two belong together.
    types.Register<FirebaseSDK::FirebaseDependencies>();
    types.Register<FirebaseSDK::RemoteConfigManagerFirebase>();
    types.Register<RemoteConfig::RemoteJsonObject>();
    types.Register<RemoteConfig::RemoteFieldByName>();
    types.Register<RemoteConfig::RemoteVarAnalyticsTracker>();
    // The consent types: the service, its popup and button, and the parts that deal with a request
    // to be forgotten.
    types.Register<GDPR::GDPRService>();
    types.Register<GDPR::GDPRPopup>();
    types.Register<GDPR::GDPRForgetMeButton>();
    types.Register<GDPR::ForgetMeFinisher>();
    types.Register<GDPR::ForgetMeDelivery>();
    types.Register<GDPR::ActivateAfterConsent>();
    // From here to SceneTracker come the trackers, registered one by one although the includes
    // above bring them in through a single header.
    types.Register<AnalyticsTimerTracker>();
    types.Register<SessionNumberTracker>();
    types.Register<CurrencyCountTracker>();
    types.Register<AdsOptimisationTracker>();
    types.Register<PlatformTracker>();
    types.Register<SceneTracker>();
    types.Register<FirebaseSDK::FirebaseCloudMessagingManager>();
    types.Register<Facebook::FacebookManager>();
    types.Register<Facebook::FacebookButtonLogin>();
    types.Register<Facebook::FacebookButtonLogout>();
    types.Register<Social::ShareButton>();
}

}  // namespace Vexmoor::Analytics
