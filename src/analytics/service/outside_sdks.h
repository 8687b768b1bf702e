#pragma once

#include "platform/appsflyer.h"
#include "platform/facebook_sdk.h"
#include "platform/firebase_analytics.h"
#include "platform/game_analytics.h"
#include "platform/mediation_sdk.h"
#include "platform/messaging_sdk.h"
#include "platform/tervane.h"

namespace Vexmoor {

/// The outside SDKs of this device that the analytics adapters, consent, forget-me and the social
/// glue call: the device's own on a phone, stand-ins on the desktop; null where the device has
/// none. Not owned here; stored in the running application.
struct OutsideSdks {
    platform::ITervaneAnalytics* tervane = nullptr;
    platform::IFacebookSdk* facebook = nullptr;
    platform::IFirebaseAnalytics* firebase = nullptr;
    platform::IGameAnalytics* gameAnalytics = nullptr;
    platform::IAppsFlyer* appsFlyer = nullptr;
    /// The advert-mediation SDK, here for its consent switch.
    platform::IMediationSdk* mediation = nullptr;
    platform::IMessagingSdk* messaging = nullptr;

    static OutsideSdks& Current();
};

}  // namespace Vexmoor
