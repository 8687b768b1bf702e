#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/object.h"
#include "platform/file_system.h"
#include "platform/offer_wall_sdk.h"
#include "sandbox/late_answers.h"
#include "sandbox/stand_in_card.h"

namespace sandbox {

/// Ticks a shown stand-in offer wall: the one offer that can be completed. It closes as every
/// stand-in card does.
class SandboxOfferWallScreen : public StandInCard {
public:
    /// Coins the completable offer pays.
    int reward = 0;
    /// The offer was completed on an earlier visit: it pays only once.
    bool completed = false;
    std::function<void()> onCompleted;

    void OnFirstFrame() override;
    static void Describe(engine::TypeBuilder<SandboxOfferWallScreen>& b);

private:
    void Complete();
    void ShowState();
};

/// The network's own notice of a reward: it stays a few seconds and takes no touch.
class SandboxOfferNotice : public engine::Component {
public:
    static constexpr double kSeconds = 3.0;  // real time
    void OnFirstFrame() override;
    static void Describe(engine::TypeBuilder<SandboxOfferNotice>& b);
};

/// Stands in for the offer-wall network: a wall of a few simulated offers over the game, plainly
/// labelled as simulated, one of which the player can complete. What it earned is owed until the
/// game asks for the currency, as the network's currency server does: each request reports the
/// coins since the last one. Given a file, the network remembers across runs, as its server does,
/// that the offer was completed and what is still owed. Each step answers as its rule says.
class SandboxOfferWall : public platform::IOfferWallSdk {
public:
    struct Rules {
        AnswerRule wall = AnswerRule::Late(0.5);
        /// Fail: the currency request fails.
        AnswerRule currency = AnswerRule::Late(0.5);
    };
    Rules rules;
    /// Coins the completable offer pays.
    int offerReward = 150;
    static constexpr const char* kScreenTemplate = "Sandbox/OfferWall";
    static constexpr const char* kNoticeTemplate = "Sandbox/OfferNotice";
    static constexpr const char* kCurrencyId = "Coins";

    /// The answers and the files outlive the stand-in's use. Without files it remembers nothing.
    explicit SandboxOfferWall(LateAnswers& answers, platform::IFileSystem* files = nullptr, std::string path = {});

    int Subscribe(Callbacks callbacks) override;
    void Unsubscribe(int key) override { subscribers.erase(key); }
    // The simulated offers are the same for everyone: consent and the privacy string change nothing.
    void SetGdprConsent(bool) override {}
    void SetUsPrivacyString(const std::string&) override {}
    void SetLogging(bool on) override { logging = on; }
    void Start(const std::string& appId, const std::string& securityToken) override;
    void RequestCurrency(bool showOwnNoticeOnReward) override;
    void RequestOfferWall(bool closeOnRedirect) override;
    void StartAdvert(const Advert& advert) override;

    bool Started() const { return started; }
    /// The wall up now, or null.
    engine::Object* Screen() const { return screen.Get(); }

private:
    template <typename F>
    void Each(F call) {
        // A callback may subscribe or unsubscribe: walk a copy.
        const auto now = subscribers;
        for (const auto& [key, callbacks] : now) call(callbacks);
    }
    static bool Online();
    static void ShowNotice(int coins);
    void Remember();

    LateAnswers& answers;
    platform::IFileSystem* files;
    std::string path;
    std::map<int, Callbacks> subscribers;
    int nextKey = 1;
    int nextAdvert = 1;
    int transactions = 0;
    int owed = 0;  // coins earned and not yet reported
    bool offerCompleted = false;
    bool logging = false;
    bool started = false;
    engine::Ref<engine::Object> screen;
};

}  // namespace sandbox
