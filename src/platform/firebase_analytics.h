#pragma once

#include <cstdint>
#include <string>

#include "platform/sdk_event.h"

namespace platform {

/// The Firebase analytics SDK, with its crash reporting. Calls may throw.
class IFirebaseAnalytics {
public:
    /// The SDK's standard names.
    static constexpr const char* EventAppOpen = "app_open";
    static constexpr const char* EventLogin = "login";
    static constexpr const char* ParameterValue = "value";

    virtual ~IFirebaseAnalytics() = default;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetCrashReportCollectionEnabled(bool enabled) = 0;
    virtual void SetSessionTimeoutDuration(std::int64_t milliseconds) = 0;
    virtual void LogEvent(const std::string& name, const SdkTextParameters& parameters) = 0;
};

}  // namespace platform
