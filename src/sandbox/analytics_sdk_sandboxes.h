#pragma once

#include "platform/appsflyer.h"
#include "platform/facebook_app_events.h"
#include "platform/firebase_analytics.h"
#include "platform/game_analytics.h"
#include "sandbox/outside_sdk_stand_in.h"

namespace sandbox {

/// Stands in for the social SDK's app events; its start answers as `answers` says.
class FacebookAppEventsSandbox : public platform::IFacebookAppEvents, public OutsideSdkStandIn {
public:
    FacebookAppEventsSandbox(platform::IFileSystem& files, LateAnswers& late)
        : OutsideSdkStandIn(files, "facebook", late) {}
    bool autoLogAppEvents = false;

    bool IsInitialized() override { return initialized; }
    void Init(std::function<void()> done) override;
    bool AutoLogAppEventsEnabled() override { return autoLogAppEvents; }
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const platform::SdkParameters& parameters) override;
    void ActivateApp() override;

private:
    bool initialized = false;
};

/// Stands in for the Firebase analytics SDK.
class FirebaseAnalyticsSandbox : public platform::IFirebaseAnalytics, public OutsideSdkStandIn {
public:
    FirebaseAnalyticsSandbox(platform::IFileSystem& files, LateAnswers& late)
        : OutsideSdkStandIn(files, "firebase_analytics", late) {}
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetCrashReportCollectionEnabled(bool enabled) override;
    void SetSessionTimeoutDuration(std::int64_t milliseconds) override;
    void LogEvent(const std::string& name, const platform::SdkTextParameters& parameters) override;
};

/// Stands in for the GameAnalytics SDK.
class GameAnalyticsSandbox : public platform::IGameAnalytics, public OutsideSdkStandIn {
public:
    GameAnalyticsSandbox(platform::IFileSystem& files, LateAnswers& late) : OutsideSdkStandIn(files, "gameanalytics", late) {}
    void Initialize() override;
    void NewDesignEvent(const std::string& eventName, std::optional<float> value) override;
    void NewProgressionEvent(platform::GAProgressionStatus status, const std::string& progression01,
                             const std::string& progression02, std::optional<std::int32_t> score) override;
    void NewResourceEvent(platform::GAResourceFlowType flow, const std::string& currency, float amount,
                          const std::string& itemType, const std::string& itemId) override;
    void NewBusinessEventGooglePlay(const std::string& currency, std::int32_t amount, const std::string& itemType,
                                    const std::string& itemId, const std::string& cartType, const std::string& receipt,
                                    const std::string& signature) override;
};

/// Stands in for the attribution SDK: after its start it reports organic conversion data, and it
/// validates every receipt, each answer coming as `answers` says.
class AppsFlyerSandbox : public platform::IAppsFlyer, public OutsideSdkStandIn {
public:
    AppsFlyerSandbox(platform::IFileSystem& files, LateAnswers& late) : OutsideSdkStandIn(files, "appsflyer", late) {}
    void SetIsDebug(bool debug) override;
    void SetCustomerUserId(const std::string& id) override;
    void InitSDK(const std::string& devKey, const std::string& appId, platform::AppsFlyerCallbacks callbacks) override;
    void StartSDK() override;
    void SendEvent(const std::string& name, const platform::SdkTextParameters& values) override;
    void ValidateAndSendInAppPurchase(const std::string& publicKey, const std::string& signature,
                                      const std::string& purchaseData, const std::string& price,
                                      const std::string& currency, std::function<void(const std::string&)> onResult,
                                      std::function<void(const std::string&)> onError) override;
    void Log(const std::string& method, const std::string& text) override;

private:
    platform::AppsFlyerCallbacks callbacks;
};

}  // namespace sandbox
