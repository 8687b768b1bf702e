/*
 * Waits frame by frame until the Firebase dependencies are available, then configures the SDK,
 * completes initialization and logs the app-open and login events. After that, each return from
 * pause logs another app-open event. TrackEvent sends a game event with its parameters as texts,
 * plus the whole amount under Firebase's own value parameter. Failures during start-up and on
 * resume are logged and end there, while TrackEvent passes them on to its caller.
 */
#include "analytics/outside_adapters/firebase_analytic_service_platform.h"

#include <stdexcept>

#include "analytics/outside_adapters/adapter_values.h"
#include "analytics/remote_config/remote_config_manager_firebase.h"
#include "analytics/service/outside_sdks.h"
#include "base/log.h"
#include "framework/services/service_locator.h"

namespace Vexmoor::Analytics {
namespace {

constexpr const char* kName = "FirebaseAnalyticServicePlatform";

platform::IFirebaseAnalytics& Sdk() {
    platform::IFirebaseAnalytics* sdk = OutsideSdks::Current().firebase;
    if (sdk == nullptr) throw std::runtime_error("the Firebase analytics SDK is missing on this device");
    return *sdk;
}

}  // namespace

void FirebaseAnalyticServicePlatform::Describe(engine::TypeBuilder<FirebaseAnalyticServicePlatform>& b) {
    b.Base<AnalyticsServicePlatform>();
    b.Field("_sessionTimeoutDurationMS", &FirebaseAnalyticServicePlatform::_sessionTimeoutDurationMS);
}

void FirebaseAnalyticServicePlatform::TryToInit() { StartRoutine(InitWhenAvailable()); }

engine::Routine FirebaseAnalyticServicePlatform::InitWhenAvailable() {
    // No time limit: on a device without the Firebase services the adapter keeps its queue.
    using Status = FirebaseSDK::FirebaseDependencies::DependencyStatus;
    while (FirebaseSDK::FirebaseDependencies::Status() != Status::Available) co_await engine::NextFrame{};
    Init();
    co_await engine::NextFrame{};
}

void FirebaseAnalyticServicePlatform::Init() {
    try {
        _analyticsManager = ServiceLocator::Get<IAnalyticsManager>();
        if (_analyticsManager) _analyticsManager->LogDebug(std::string(kName) + " init", true);
        platform::IFirebaseAnalytics& sdk = Sdk();
        // Collection and the session timeout are set before InitComplete, so they are in force by
        // the time the adapter counts as ready. The default timeout of 180000 ms is three minutes.
        // If one of these calls throws, InitComplete is not reached.
        sdk.SetAnalyticsCollectionEnabled(true);
        sdk.SetCrashReportCollectionEnabled(true);
        sdk.SetSessionTimeoutDuration(_sessionTimeoutDurationMS);
        InitComplete();
        sdk.LogEvent(platform::IFirebaseAnalytics::EventAppOpen, {});
        sdk.LogEvent(platform::IFirebaseAnalytics::EventLogin, {});
        if (_analyticsManager) _analyticsManager->LogDebug(std::string(kName) + " InitComplete", true);
    } catch (const std::exception& ex) {
        base::Log::Error("{}:Init error {}", kName, ex.what());
    }
}

void FirebaseAnalyticServicePlatform::OnPauseChanged(bool paused) {
    // A resume before initialization sends nothing; Init logs the app-open event itself once it
    // gets there.
    if (paused || !IsInited) return;
    try {
        Sdk().LogEvent(platform::IFirebaseAnalytics::EventAppOpen, {});
    } catch (const std::exception& ex) {
        base::Log::Info("{} Exception", kName);
        base::Log::Info(ex.what());
    }
}

void FirebaseAnalyticServicePlatform::TrackEvent(const AnalyticsEvent& event) {
    try {
        // A copy, because the event is const and the next step appends to the list.
        AnalyticsParameters parameters = event.Parameters();
        // The original "pr_amount" stays in the list beside the new value: "12" goes out under
        // both keys, "0.99" as "0.99" and "0". An event that already holds the value key makes
        // this throw, and nothing is sent.
        AddOwnParameter(parameters, platform::IFirebaseAnalytics::ParameterValue, WholeAmount(event));
        Sdk().LogEvent(event.EventKey(), AsTexts(parameters));
    } catch (const std::exception& ex) {
        base::Log::Info("{} Exception", kName);
        base::Log::Info(ex.what());
        throw;
    }
}

}  // namespace Vexmoor::Analytics
