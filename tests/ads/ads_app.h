#pragma once

#include <map>
#include <regex>
#include <memory>
#include <string>
#include <vector>

#include "ads/platforms/mediation_adapter.h"
#include "ads/register_types.h"
#include "ads/service/ads_manager.h"
#include "ads/service/ads_service.h"
#include "analytics/register_types.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "tests/analytics/recording_analytics.h"
#include "tests/economy/economy_app.h"

namespace Vexmoor::Ads::Testing {

/// An adapter whose readiness a test sets; it records what it is asked and raises what it is told.
class FakeAdsPlatform : public engine::Component, public IAdsPlatform {
public:
    bool interstitialReady = true, rewardedReady = true, bannerReady = true;
    std::optional<IAdsManager::BannerOffsets> offsets = IAdsManager::BannerOffsets{};
    std::vector<std::string> calls;
    bool raiseStartOnShow = true;

    void Init(bool r, bool i, bool b) override { calls.push_back(fmt::format("Init {} {} {}", r, i, b)); }
    bool IsInterstitialReady() override { return interstitialReady; }
    void ShowInterstitial(PLACE place) override {
        calls.push_back("ShowInterstitial " + ToString(place));
        if (raiseStartOnShow) InterstitialShowed.Raise();
    }
    bool IsRewardedReady() override { return rewardedReady; }
    void ShowRewarded(PLACE place) override {
        calls.push_back("ShowRewarded " + ToString(place));
        if (raiseStartOnShow) RewardStarted.Raise();
    }
    bool IsBannerReady() override { return bannerReady; }
    void ShowBanner(BANNER_TYPE type, BANNER_POS pos, PLACE place) override {
        calls.push_back(fmt::format("ShowBanner {} {} {}", ToString(type), ToString(pos), ToString(place)));
    }
    void HideBanners() override { calls.push_back("HideBanners"); }
    std::optional<IAdsManager::BannerOffsets> GetBannerOffset() override { return offsets; }
    bool isInitialized() override { return true; }
    static void Describe(engine::TypeBuilder<FakeAdsPlatform>&) {}
};

/// The game behind what a test shows: counts the back presses that reach it.
class GameBackKey : public engine::Component {
public:
    int presses = 0;
    void OnFrame() override { presses += engine::Application::Current().Input().backPressed ? 1 : 0; }
    static void Describe(engine::TypeBuilder<GameBackKey>&) {}
};

/// The wallet, recording analytics and one advert service over a fake adapter. `rules` is the
/// placement part of the record, as JSON members without braces.
struct AdsApp {
    Vexmoor::Testing::EconomyApp economy;
    Analytics::Testing::RecordingAnalytics* analytics = nullptr;

    explicit AdsApp(const std::string& walletRecord = kWallet, const Vexmoor::Testing::EconomyApp* previous = nullptr)
        : economy({{"CurrencyService", walletRecord}}, previous) {
        auto& types = economy.t.app->Types();
        Analytics::RegisterAnalyticsTypes(types);
        RegisterAdsTypes(types);
        types.Register<FakeAdsPlatform>();
        types.Register<Analytics::Testing::RecordingAnalytics>();
        economy.t.files.Put("assets/Ads/Fake.json", R"({"name": "FakeAdapter", "components": [{"type": "FakeAdsPlatform"}]})");
        analytics = economy.Start<Analytics::Testing::RecordingAnalytics>("Analytics");
    }

    /// The live service with its record; it is loaded before this returns.
    AdsService* StartService(const std::string& rules) {
        economy.t.files.Put("assets/ServiceConfigs/AdsService.json",
                            "{" + rules + (rules.empty() ? "" : ",") +
                                R"( "Stores": [{"Store": "GooglePlay", "AdsPlatformConfigTemplate": "Ads/Fake"}]})");
        auto* service = economy.Start<AdsService>("AdsService");
        fake = service->GetObject().GetComponentInChildren<FakeAdsPlatform>(true);
        return service;
    }

    /// The older service, its rules read from the same JSON (its own field names) and a fake
    /// adapter on a child object.
    AdsManager* StartManager(const std::string& rules) {
        engine::Object* object = engine::Object::Create("AdsManager");
        fake = engine::Object::Create("Adapter", object)->AddComponent<FakeAdsPlatform>();
        auto* manager = object->AddComponent<AdsManager>();
        // The one field whose name differs between the record and the older service.
        const std::string own = std::regex_replace(rules, std::regex("\"RewardedEnabled\""), "\"_rewardedEnabled\"");
        engine::OverwriteFromJson(*manager, *base::Json::Parse("{" + own + "}"));
        ServiceLocator::BindServicesFromComponent(*manager);
        economy.t.Step();
        return manager;
    }

    FakeAdsPlatform* fake = nullptr;
    /// Owns the test's own subscriptions.
    base::Lifetime owner;
    void Pass(double seconds) { economy.Pass(seconds); }
    /// The back key pressed and let go, a frame each.
    void PressBack() {
        for (const bool down : {true, false}) {
            economy.t.input.queued.push_back(platform::KeyEvent{platform::KeyEvent::Key::Back, down});
            economy.t.Step();
        }
    }

    static constexpr const char* kWallet =
        R"({"CurrencyTypes": [{"UniqueID": "Coins"}, {"UniqueID": "Hint"}]})";
};

}  // namespace Vexmoor::Ads::Testing
