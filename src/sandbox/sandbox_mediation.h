#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "platform/mediation_sdk.h"
#include "sandbox/late_answers.h"
#include "sandbox/stand_in_card.h"

namespace sandbox {

/// Ticks a shown stand-in advert: its countdown to the reward. It closes as every stand-in card
/// does; closed before the countdown ends, it pays nothing.
class SandboxAdvertScreen : public StandInCard {
public:
    /// Real seconds the advert plays before it pays; 0 for an advert that pays nothing.
    double playSeconds = 0;
    std::function<void()> onWatched;

    void OnFirstFrame() override;
    void OnFrame() override;
    static void Describe(engine::TypeBuilder<SandboxAdvertScreen>& b);

private:
    void ShowCountdown();
    double shownAt = -1;
    bool watched = false;
};

/// Stands in for the advert-mediation SDK: a placeholder advert over the game, plainly labelled as
/// simulated, that a player can watch out or close early, and a simulated banner along the bottom.
/// Each step answers as its rule says, so that the game meets late answers and failures.
class SandboxMediation : public platform::IMediationSdk {
public:
    struct Rules {
        AnswerRule initialize = AnswerRule::AtOnce();
        AnswerRule load = AnswerRule::Late(1.0);
        /// Fail: the advert cannot display.
        AnswerRule show = AnswerRule::AtOnce();
    };
    Rules rules;
    /// Real seconds a rewarded advert plays before it pays.
    double rewardedSeconds = 5;
    static constexpr const char* kScreenTemplate = "Sandbox/Advert";
    static constexpr const char* kBannerTemplate = "Sandbox/Banner";

    /// The answers outlive the stand-in's use.
    explicit SandboxMediation(LateAnswers& answers) : answers(answers) {}

    void SubscribeInitialized(std::function<void()> callback) override;
    void SetHasUserConsent(bool hasUserConsent) override { consent = hasUserConsent; }
    void SetSdkKey(const std::string& key) override { sdkKey = key; }
    void SetUserId(const std::string& id) override { userId = id; }
    void Initialize() override;

    void SubscribeInterstitial(InterstitialCallbacks callbacks) override;
    void LoadInterstitial(const std::string& unit) override;
    bool IsInterstitialReady(const std::string& unit) override { return loaded[unit]; }
    void ShowInterstitial(const std::string& unit, const std::string& placement) override;

    void SubscribeRewarded(RewardedCallbacks callbacks) override;
    void LoadRewarded(const std::string& unit) override;
    bool IsRewardedReady(const std::string& unit) override { return loaded[unit]; }
    void ShowRewarded(const std::string& unit, const std::string& placement) override;

    void CreateBottomBanner(const std::string& unit) override { bannerUnit = unit; }
    void SetBannerBackgroundColor(const std::string&, std::uint32_t rgba) override { bannerColor = rgba; }
    void SubscribeBannerLoaded(UnitCallback callback) override { bannerLoaded.push_back(std::move(callback)); }
    void SetBannerPlacement(const std::string&, const std::string& placement) override { bannerPlacement = placement; }
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;
    bool IsTablet() override { return false; }

    /// None until the game says.
    std::optional<bool> HasUserConsent() const { return consent; }
    bool IsInitialized() const { return initialized; }
    /// The advert screen up now, or null.
    engine::Object* Screen() const { return screen.Get(); }
    engine::Object* Banner() const { return banner.Get(); }

private:
    void Load(const std::string& unit, bool rewarded);
    engine::Object* MakeScreen(const std::string& title, const std::string& line);

    LateAnswers& answers;
    std::string sdkKey, userId, bannerUnit, bannerPlacement;
    std::uint32_t bannerColor = 0x000000ff;
    std::optional<bool> consent;
    bool initialized = false;
    std::vector<std::function<void()>> initializedCallbacks;
    std::vector<InterstitialCallbacks> interstitial;
    std::vector<RewardedCallbacks> rewarded;
    std::vector<UnitCallback> bannerLoaded;
    std::map<std::string, bool> loaded;
    engine::Ref<engine::Object> screen;
    engine::Ref<engine::Object> banner;
};

}  // namespace sandbox
