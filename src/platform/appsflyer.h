#pragma once

#include <functional>
#include <string>

#include "platform/sdk_event.h"

namespace platform {

/// Where the attribution SDK reports back, on the main thread. Each gets its data or error text.
struct AppsFlyerCallbacks {
    std::function<void(const std::string&)> onConversionDataSuccess, onConversionDataFail, onAppOpenAttribution,
        onAppOpenAttributionFailure;
};

/// The attribution SDK: its start, events, the validation of purchase receipts, its stop when the
/// player withdraws consent, and the push token. All but the last two may throw.
class IAppsFlyer {
public:
    virtual ~IAppsFlyer() = default;
    virtual void SetIsDebug(bool debug) = 0;
    virtual void SetCustomerUserId(const std::string& id) = 0;
    virtual void InitSDK(const std::string& devKey, const std::string& appId, AppsFlyerCallbacks callbacks) = 0;
    virtual void StartSDK() = 0;
    virtual void SendEvent(const std::string& name, const SdkTextParameters& values) = 0;
    /// Validates a store purchase and reports it; the result comes later through one of the two.
    virtual void ValidateAndSendInAppPurchase(const std::string& publicKey, const std::string& signature,
                                              const std::string& purchaseData, const std::string& price,
                                              const std::string& currency,
                                              std::function<void(const std::string&)> onResult,
                                              std::function<void(const std::string&)> onError) = 0;
    /// The SDK's own log.
    virtual void Log(const std::string& method, const std::string& text) = 0;
    /// True stops every report of this device until the SDK is started again.
    virtual void stopSDK(bool isSDKStopped) = 0;
    virtual void updateServerUninstallToken(const std::string& token) = 0;
};

}  // namespace platform
