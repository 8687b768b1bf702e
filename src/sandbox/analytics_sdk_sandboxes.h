#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/appsflyer.h"
#include "platform/facebook_sdk.h"
#include "platform/firebase_analytics.h"
#include "platform/game_analytics.h"
#include "sandbox/outside_sdk_stand_in.h"

namespace sandbox {

/// Stands in for the social network's SDK. Its start and app events go to the journal (and throw
/// while `failing`), the start answering as `answers` says; a login succeeds on the device, as
/// `loginRule` says, and stays valid across runs in a file of the persistent-data folder.
class FacebookSandbox : public platform::IFacebookSdk, public OutsideSdkStandIn {
public:
    AnswerRule loginRule;
    bool autoLogAppEvents = false;
    /// The permissions of every login asked for, in order.
    std::vector<std::vector<std::string>> loginsAsked;
    int tokenRefreshes = 0;
    bool advertiserIdCollection = true;

    /// The file system and the answers outlive the stand-in.
    FacebookSandbox(platform::IFileSystem& files, LateAnswers& late)
        : OutsideSdkStandIn(files, "facebook", late), files(files) {}

    bool IsInitialized() override { return initialized; }
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideApp) override;

    bool IsLoggedIn() override;
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const LoginResult&)> done) override;
    void RefreshCurrentAccessToken() override { ++tokenRefreshes; }
    void LogOut() override;
    void SetAdvertiserIDCollectionEnabled(bool enabled) override { advertiserIdCollection = enabled; }

    bool AutoLogAppEventsEnabled() override { return autoLogAppEvents; }
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const platform::SdkParameters& parameters) override;
    void ActivateApp() override;

private:
    std::string TokenPath() { return files.PersistentDataPath() + "/sandbox/facebook_login"; }
    platform::IFileSystem& files;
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
/// validates every receipt, each answer coming as `answers` says. Its stop and the push tokens it
/// is given are kept in memory only, as a token identifies the device.
class AppsFlyerSandbox : public platform::IAppsFlyer, public OutsideSdkStandIn {
public:
    bool stopped = false;
    std::vector<std::string> uninstallTokens;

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
    void stopSDK(bool isSDKStopped) override { stopped = isSDKStopped; }
    void updateServerUninstallToken(const std::string& token) override { uninstallTokens.push_back(token); }

private:
    platform::AppsFlyerCallbacks callbacks;
};

}  // namespace sandbox
