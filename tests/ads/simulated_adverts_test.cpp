/*
 * Drives the live adverts service and its adapter against a simulated mediation SDK, from loading
 * an advert to the reward, the cancel or the close. SimulatedApp wires the pieces together, starts
 * the service and notes its events in the order they come. The tests then pass game time, press
 * the card's close button or the back key, and compare the events, the coin balance and the paused
 * sound. The rules given to the SDK decide whether its loads and shows succeed.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "sandbox/sandbox_mediation.h"
#include "tests/ads/ads_app.h"

namespace Vexmoor::Ads::Testing {
namespace {

/// The live service and the current adapter over the desktop's stand-in SDK, as the game ships.
struct SimulatedApp {
    // Declared before sdk and so destroyed after it: the SDK is built on the LateAnswers system
    // that lives in this app.
    AdsApp app;
    std::unique_ptr<sandbox::SandboxMediation> sdk;
    AdsService* ads = nullptr;
    std::vector<std::string> seen;

    // Reachability, rules, backend and asset files are all set before AdsService starts, because
    // the first loads run during the wait that ends this constructor.
    explicit SimulatedApp(const sandbox::SandboxMediation::Rules& rules = {}, bool online = true) {
        app.economy.t.device.reachable = online;
        auto& answers = app.economy.t.app->AddSystem<sandbox::LateAnswers>();
        app.economy.t.app->AddSystem<sandbox::StandInCardBackKey>();
        sdk = std::make_unique<sandbox::SandboxMediation>(answers);
        sdk->rules = rules;
        auto& backend = MediationBackend::Current();
        // The backend gets a plain pointer; ownership stays with sdk.
        backend = {sdk.get(), "key", "inter", "reward", "banner"};
        auto& files = app.economy.t.files;
        files.Put("assets/Ads/Real.json", R"({"name": "Adapter", "components": [{"type": "AdsPlatformApplovin"}]})");
        // CloseAdvert finds its button by the names in this template, so SimulatedAdvert, Card and
        // Close must match the ones it looks for.
        files.Put("assets/Sandbox/Advert.json", R"({"name": "SimulatedAdvert", "active": false, "children": [
            {"name": "Card", "children": [{"name": "Close", "components": [{"type": "Button"}]}]}]})");
        // The 25 coins here are the amount that the balance checks expect for one rewarded advert.
        files.Put("assets/ServiceConfigs/AdsService.json", R"({
            "_adsPlacesRewarded": [{"Name": "Main", "Enabled": true, "RewardCurrency": [{"currencyId": "Coins", "count": 25}]}],
            "_adsPlacesInterstitial": [{"Name": "Main", "Enabled": true}],
            "Stores": [{"Store": "GooglePlay", "AdsPlatformConfigTemplate": "Ads/Real"}]})");
        ads = app.economy.Start<AdsService>("AdsService");
        ads->InterstitialClosed.Subscribe(app.owner, [this] { seen.push_back("closed"); });
        ads->RewardCanceled.Subscribe(app.owner, [this](PLACE) { seen.push_back("canceled"); });
        ads->RewardCompleted.Subscribe(app.owner, [this](PLACE, const std::string&) { seen.push_back("completed"); });
        app.Pass(1.5);  // the adverts load
    }
    // A missing advert fails the test but returns from this helper alone; the caller goes on to
    // its own checks.
    void CloseAdvert() {
        engine::Object* advert = engine::World::Current().ActiveScene().FindRoot("SimulatedAdvert");
        ASSERT_NE(advert, nullptr);
        advert->Find("Card/Close")->GetComponent<engine::Button>()->Press();
    }
};

TEST(SimulatedAdverts, ARewardedAdvertWatchedOutPaysOnceAndOneClosedEarlyNothing) {
    SimulatedApp sim;
    ASSERT_TRUE(sim.ads->IsAnyRewardedReady(PLACE::Main));
    sim.ads->ShowRewarded(PLACE::Main, "");
    EXPECT_TRUE(engine::Audio::IsPaused());
    // After 5.2 seconds closing counts as watched to the end and pays 25 coins; the second advert
    // is closed after 2 seconds and pays nothing.
    sim.app.Pass(5.2);
    sim.CloseAdvert();
    sim.app.Pass(0.5);
    EXPECT_EQ(sim.seen, (std::vector<std::string>{"completed"}));
    EXPECT_EQ(sim.app.economy.Balance(CURRENCY::Coins), 25);
    EXPECT_FALSE(engine::Audio::IsPaused());

    sim.app.Pass(1.5);  // the next advert loads
    sim.ads->ShowRewarded(PLACE::Main, "");
    sim.app.Pass(2);
    sim.CloseAdvert();
    // Six more seconds would let a late reward arrive: the balance must stay 25 and not become 50.
    sim.app.Pass(6);
    EXPECT_EQ(sim.seen, (std::vector<std::string>{"completed", "canceled"}));
    EXPECT_EQ(sim.app.economy.Balance(CURRENCY::Coins), 25);
}

// The back key on an advert's card does what its close button does, and the game behind does not
// hear it: a rewarded advert closed early pays nothing. With no card up the key reaches the game.
TEST(SimulatedAdverts, TheBackKeyClosesAnAdvertAsItsCloseButtonDoes) {
    for (const bool rewarded : {true, false}) {
        SCOPED_TRACE(rewarded ? "rewarded" : "interstitial");
        SimulatedApp sim;
        auto* game = engine::Object::Create("Game")->AddComponent<GameBackKey>();
        auto advertUp = [] { return engine::World::Current().ActiveScene().FindRoot("SimulatedAdvert") != nullptr; };
        // With no card up the game hears this press. The count must still be 1 at the end, which
        // shows that the later press stopped at the card.
        sim.app.PressBack();
        EXPECT_EQ(game->presses, 1);

        if (rewarded) {
            sim.ads->ShowRewarded(PLACE::Main, "");
        } else {
            sim.ads->ShowInterstitial(PLACE::Main);
        }
        sim.app.Pass(2);
        ASSERT_TRUE(advertUp());
        sim.app.PressBack();
        // Together with the 2 seconds before, this outlasts the time that earns a reward, so a
        // balance of 0 shows that the advert ended at the key press.
        sim.app.Pass(6);
        EXPECT_FALSE(advertUp());
        EXPECT_EQ(sim.seen, std::vector<std::string>{rewarded ? "canceled" : "closed"});
        EXPECT_EQ(sim.app.economy.Balance(CURRENCY::Coins), 0);
        EXPECT_EQ(game->presses, 1);
    }
}

TEST(SimulatedAdverts, AnInterstitialThatCannotDisplayEndsAndTheSoundComesBack) {
    sandbox::SandboxMediation::Rules rules;
    // Only showing fails. Loading keeps its default rule, so the advert is still reported ready
    // and the failure comes after the sound was paused.
    rules.show = sandbox::AnswerRule::Fail();
    SimulatedApp sim(rules);
    bool closed = false;
    ASSERT_TRUE(sim.ads->IsAnyInterstitialReady(PLACE::Main));
    // The end must be told both ways: through this callback and through the InterstitialClosed
    // event that fills seen.
    sim.ads->ShowInterstitial(PLACE::Main, {}, [&] { closed = true; });
    EXPECT_TRUE(engine::Audio::IsPaused());
    sim.app.Pass(0.5);
    EXPECT_TRUE(closed);
    EXPECT_EQ(sim.seen, std::vector<std::string>{"closed"});
    EXPECT_FALSE(engine::Audio::IsPaused());
}

TEST(SimulatedAdverts, AdvertsThatFailToLoadAreNeverOffered) {
    sandbox::SandboxMediation::Rules failing;
    failing.load = sandbox::AnswerRule::Fail();
    for (const bool online : {true, false}) {
        // Two causes with one outcome: online, the SDK's load rule fails; offline, the rules are
        // the defaults and the missing network is the cause.
        SimulatedApp sim(online ? failing : sandbox::SandboxMediation::Rules{}, online);
        // With the constructor's 1.5 seconds the loads have had 8.5 seconds, so an advert that is
        // not ready is not just still loading.
        sim.app.Pass(7);
        EXPECT_FALSE(sim.ads->IsAnyRewardedReady(PLACE::Main));
        EXPECT_FALSE(sim.ads->IsAnyInterstitialReady(PLACE::Main));
        EXPECT_TRUE(sim.app.economy.t.log.Contains("ApplovinAdsPlatform OnRewardedAdFailedEvent"));
    }
}

TEST(SimulatedAdverts, TheBannerShowsOnlyOnline) {
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online);
        SimulatedApp sim({}, online);
        // The template is present in both runs, so a missing banner offline comes from the network
        // state alone.
        sim.app.economy.t.files.Put("assets/Sandbox/Banner.json", R"({"name": "SimulatedBanner"})");
        sim.sdk->CreateBottomBanner("banner");
        sim.sdk->ShowBanner("banner");
        EXPECT_EQ(sim.sdk->Banner() != nullptr, online);
    }
}

// The card says in plain words what the advert is for; the placement is the game's own name for
// where it asked, which a real advert never shows.
TEST(SimulatedAdverts, TheCardShowsAPlainLineAndNotThePlacement) {
    SimulatedApp sim;
    // Takes the place of the constructor's template before the first advert is shown, and adds the
    // Placement text that the test reads.
    sim.app.economy.t.files.Put("assets/Sandbox/Advert.json", R"({"name": "SimulatedAdvert", "active": false, "children": [
        {"name": "Card", "children": [{"name": "Close", "components": [{"type": "Button"}]},
          {"name": "Placement", "components": [{"type": "Text"}]}]}]})");
    ASSERT_TRUE(sim.ads->IsAnyRewardedReady(PLACE::Main));
    sim.ads->ShowRewarded(PLACE::Main, "");
    sim.app.Pass(0.5);
    engine::Object* advert = engine::World::Current().ActiveScene().FindRoot("SimulatedAdvert");
    ASSERT_NE(advert, nullptr);
    const std::string line = advert->Find("Card/Placement")->GetComponent<engine::Text>()->GetText();
    EXPECT_EQ(line, "Watch it to the end to earn the reward.");
    EXPECT_EQ(line.find("Main"), std::string::npos);
}

}  // namespace
}  // namespace Vexmoor::Ads::Testing
