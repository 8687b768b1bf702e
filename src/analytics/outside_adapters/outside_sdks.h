#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "analytics/service/analytics_events.h"
#include "platform/appsflyer.h"
#include "platform/facebook_app_events.h"
#include "platform/firebase_analytics.h"
#include "platform/game_analytics.h"
#include "platform/tervane.h"

namespace Vexmoor::Analytics {

/// The outside analytics SDKs of this device, not owned here; a missing one is null. Stored in the
/// running application.
struct OutsideSdks {
    platform::ITervaneAnalytics* tervane = nullptr;
    platform::IFacebookAppEvents* facebook = nullptr;
    platform::IFirebaseAnalytics* firebase = nullptr;
    platform::IGameAnalytics* gameAnalytics = nullptr;
    platform::IAppsFlyer* appsFlyer = nullptr;
    static OutsideSdks& Current();
};

/// The amount the outside adapters report: "pr_amount" read as a whole number; 0 when absent or
/// not one (the text 0.99 gives 0).
std::int32_t WholeAmount(const AnalyticsEvent& event);

/// Adds a parameter an adapter owns; an event that already holds that key fails, as two values
/// under one key would be ambiguous to the SDK.
void AddOwnParameter(AnalyticsParameters& parameters, const std::string& key, AnalyticsValue value);

/// Each blank and each "." as "_", as GameAnalytics wants its event names.
std::string GameAnalyticsName(std::string_view text);

/// The parameters with every value as its text, in their order.
platform::SdkTextParameters AsTexts(const AnalyticsParameters& parameters);

}  // namespace Vexmoor::Analytics
