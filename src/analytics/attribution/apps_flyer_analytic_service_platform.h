#pragma once

#include <string>

#include "analytics/service/analytics_service_platform.h"
#include "framework/contracts/analytics_manager.h"

namespace Vexmoor::Analytics {

/// Connects the game's events to the attribution SDK. It starts the SDK once the Tervane SDK knows
/// the player, under that same id, and has the SDK validate purchase receipts.
class AppsFlyerAnalyticServicePlatform : public AnalyticsServicePlatform {
public:
    std::string AppsflyerDevKey;
    std::string UwpAppID;
    std::string GooglePublicKey;
    std::string IosAppNumberID;

    void OnCreated() override;
    void TryToInit() override;
    bool CanTesterBeTracked() override { return false; }
    void TrackEvent(const AnalyticsEvent& event) override;
    virtual void setCustomerUserID(const std::string& userId);

    void onConversionDataSuccess(const std::string& conversionData);
    void onConversionDataFail(const std::string& error);
    void onAppOpenAttribution(const std::string& attributionData);
    void onAppOpenAttributionFailure(const std::string& error);
    void didFinishValidateReceipt(const std::string& result);
    void didFinishValidateReceiptWithError(const std::string& error);

    static void Describe(engine::TypeBuilder<AppsFlyerAnalyticServicePlatform>& b);

private:
    bool ValidateSettings() const;
    void PurchaseSuccess(const AnalyticsEvent& event);
    /// A callback that reaches this adapter only while it exists.
    std::function<void(const std::string&)> Callback(void (AppsFlyerAnalyticServicePlatform::*method)(const std::string&));

    engine::Ref<IAnalyticsManager> _analyticsManager;
    bool refused = false;
};

}  // namespace Vexmoor::Analytics
