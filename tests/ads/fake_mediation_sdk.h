/*
 * Stands in for the mediation SDK by writing most requests into one ordered list and storing the
 * callbacks it is given. Nothing is answered by itself: a load or a show leaves just an entry, and
 * the test raises the stored callbacks when it wants the SDK to respond. Readiness is a set of
 * plain flags that the test sets, independent of what was loaded.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/mediation_sdk.h"

namespace Vexmoor::Ads::Testing {

/// The mediation SDK as a test drives it: it records every call and keeps the callbacks, which
/// the test raises as the SDK would.
class FakeMediationSdk : public platform::IMediationSdk {
public:
    // One list for all kinds of call, so tests can compare the order across them.
    std::vector<std::string> calls;
    std::vector<std::function<void()>> initialized;
    // Callbacks stay in order of subscription; tests use index 0, the first subscriber's.
    std::vector<InterstitialCallbacks> interstitial;
    std::vector<RewardedCallbacks> rewarded;
    // The flags hold for whatever unit is asked about, and loading does not change them.
    bool interstitialReady = false, rewardedReady = false, tablet = false;

    void SubscribeInitialized(std::function<void()> callback) override { initialized.push_back(std::move(callback)); }
    void SetHasUserConsent(bool consent) override { calls.push_back(consent ? "consent" : "no consent"); }
    void SetSdkKey(const std::string& key) override { calls.push_back("key " + key); }
    void SetUserId(const std::string& id) override { calls.push_back("user " + id); }
    void Initialize() override { calls.push_back("initialize"); }
    void SubscribeInterstitial(InterstitialCallbacks callbacks) override { interstitial.push_back(std::move(callbacks)); }
    void LoadInterstitial(const std::string& unit) override { calls.push_back("load " + unit); }
    bool IsInterstitialReady(const std::string&) override { return interstitialReady; }
    void ShowInterstitial(const std::string& unit, const std::string& placement) override {
        // Recorded whatever the readiness flag says, so a "show" entry means that the adapter let
        // the request through.
        calls.push_back("show " + unit + " " + placement);
    }
    void SubscribeRewarded(RewardedCallbacks callbacks) override { rewarded.push_back(std::move(callbacks)); }
    void LoadRewarded(const std::string& unit) override { calls.push_back("load " + unit); }
    bool IsRewardedReady(const std::string&) override { return rewardedReady; }
    void ShowRewarded(const std::string& unit, const std::string& placement) override {
        calls.push_back("show " + unit + " " + placement);
    }
    void CreateBottomBanner(const std::string& unit) override { calls.push_back("create banner " + unit); }
    void SetBannerBackgroundColor(const std::string&, std::uint32_t) override {}
    // The callback is dropped, so this fake cannot report a loaded banner.
    void SubscribeBannerLoaded(UnitCallback) override {}
    void SetBannerPlacement(const std::string&, const std::string& placement) override {
        calls.push_back("banner placement " + placement);
    }
    void ShowBanner(const std::string& unit) override { calls.push_back("show banner " + unit); }
    void HideBanner(const std::string& unit) override { calls.push_back("hide banner " + unit); }
    bool IsTablet() override { return tablet; }

    void FinishInitializing() {
        // Walks a copy, because a callback may subscribe another one and make the vector
        // reallocate. One added that way is not called in this round. The stored list is not
        // cleared, so a second call runs the callbacks again.
        for (const auto& callback : std::vector(initialized)) callback();
    }
};

}  // namespace Vexmoor::Ads::Testing
