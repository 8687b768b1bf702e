#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "analytics/service/analytics_events.h"
#include "platform/sdk_event.h"

namespace Vexmoor::Analytics {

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
