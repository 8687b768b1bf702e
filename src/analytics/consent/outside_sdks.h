#pragma once

#include "platform/social_sdks.h"

namespace Vexmoor {

/// The outside SDKs that consent, forget-me and the social glue call: the device's on a phone,
/// stand-ins on the desktop; null where the device has none. Not owned here.
struct OutsideSdks {
    platform::IMaxSdk* max = nullptr;
    platform::IFacebookSdk* facebook = nullptr;
    platform::IAppsFlyerSdk* appsFlyer = nullptr;
    platform::IMessagingSdk* messaging = nullptr;

    static OutsideSdks& Current();
};

}  // namespace Vexmoor
