#pragma once

#include <string>

#include "analytics/service/analytics_service_platform.h"
#include "framework/contracts/analytics_manager.h"

namespace Vexmoor::Analytics {

/// Feeds the maker's own data-lake client: starts it, then records each event as a named game event
/// with all its parameters, and each purchase success as a purchase transaction.
class VexmoorDataLakeAnalyticServicePlatform : public AnalyticsServicePlatform {
public:
    /// The client's start settings. The game's settings file fills in whatever it names.
    struct Configuration {
        std::string environmentKeyDev, environmentKeyLive, collectUrl, engageUrl, hashSecret;
        static void Describe(engine::TypeBuilder<Configuration>& b);
    };

    Configuration configuration;

    void OnCreated() override;
    void TryToInit() override;
    bool CanTesterBeTracked() override { return true; }
    void TrackEvent(const AnalyticsEvent& event) override;

    static void Describe(engine::TypeBuilder<VexmoorDataLakeAnalyticServicePlatform>& b);

private:
    bool ValidateSettings() const;
    void StartClient();
    void RecordPurchase(const AnalyticsEvent& event);

    IAnalyticsManager* _analyticsManager = nullptr;
};

}  // namespace Vexmoor::Analytics
