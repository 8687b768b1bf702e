/*
 * Exercises the mock advert service, which opens a screen in place of an advert and reports the
 * outcome through callbacks and events. The harness builds the screen template by hand, binds the
 * service and writes the events into one list; the tests add their callbacks to the same list, so
 * it shows the order between the two. A test shows an advert, lets five seconds of game time pass
 * and, unless a failure is simulated, presses the close button on the copy that is up.
 */
#include <gtest/gtest.h>

#include "ads/mock/mock_ads_service.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "tests/ads/ads_app.h"

namespace Vexmoor::Ads::Testing {
namespace {

/// The mock service with a screen template made in code: a label and a close button.
struct MockApp {
    AdsApp app;
    Mock::MockAdsService* service = nullptr;
    std::vector<std::string> seen;

    explicit MockApp(bool failRewarded = false) {
        // The template is itself a root object of the scene, which is why Screen() has to tell it
        // apart from the copies.
        engine::Object* screen = engine::Object::Create("Screen");
        auto* ui = screen->AddComponent<Mock::MockAdsUI>();
        ui->_label = engine::Object::Create("Label", screen)->AddComponent<engine::Text>();
        ui->_closeButton = engine::Object::Create("Close", screen)->AddComponent<engine::Button>();
        service = engine::Object::Create("MockAds")->AddComponent<Mock::MockAdsService>();
        service->_mockAdsUITemplate = ui;
        service->_simulateFailureAds = failRewarded;
        // Called by hand once the template and the failure flag are set, and before the service is
        // bound and the first frame runs.
        service->OnCreated();
        ServiceLocator::BindServicesFromComponent(*service);
        app.economy.t.Step();
        service->RewardStarted.Subscribe(app.owner, [this](PLACE p) { seen.push_back("started " + ToString(p)); });
        service->RewardCompleted.Subscribe(app.owner, [this](PLACE p, const std::string& c) {
            seen.push_back("completed " + ToString(p) + " " + c);
        });
        service->RewardErrorShowed.Subscribe(app.owner, [this](PLACE p) { seen.push_back("error " + ToString(p)); });
        service->InterstitialShowed.Subscribe(app.owner, [this] { seen.push_back("interstitial showed"); });
        service->InterstitialClosed.Subscribe(app.owner, [this] { seen.push_back("interstitial closed"); });
    }

    /// The screen copy that is up, or null.
    Mock::MockAdsUI* Screen() {
        std::vector<Mock::MockAdsUI*> screens;
        const engine::Scene& scene = engine::World::Current().ActiveScene();
        for (std::size_t i = 0; i < scene.RootCount(); ++i) {
            engine::Object* root = scene.Root(i);
            // Skips the template, and also closed screens, which can still be listed among the
            // roots after being destroyed.
            if (root == &service->_mockAdsUITemplate->GetObject() || root->IsDestroyed()) continue;
            if (auto* ui = root->GetComponent<Mock::MockAdsUI>()) screens.push_back(ui);
        }
        // If several copies are up, the last in root order is taken.
        return screens.empty() ? nullptr : screens.back();
    }
};

TEST(MockAdsService, ARewardedScreenOffersItsCloseButtonAfterFiveSecondsOfGameTime) {
    MockApp mock;
    mock.service->ShowRewarded(PLACE::Shop, "x", [&] { mock.seen.push_back("success"); });
    EXPECT_EQ(mock.seen, std::vector<std::string>{"started Shop"});
    Mock::MockAdsUI* screen = mock.Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->_label->GetText(), "Rewards ads, place:Shop");
    // The template was made without a canvas, so the one found here was added to the copy.
    EXPECT_NE(screen->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_FALSE(screen->_closeButton->GetObject().ActiveSelf());
    engine::Time::SetTimeScale(0);
    // Ten seconds of frames at time scale zero do not count towards the five, so the button stays
    // hidden.
    mock.app.Pass(10);
    EXPECT_FALSE(screen->_closeButton->GetObject().ActiveSelf());
    engine::Time::SetTimeScale(1);
    // Asked for while the rewarded screen is up. The exact list below has neither its callbacks
    // nor its events, so the request is dropped and not kept for later.
    mock.service->ShowInterstitial(PLACE::Main, [&] { mock.seen.push_back("showed"); }, [&] { mock.seen.push_back("closed"); });
    mock.app.Pass(5.1);
    ASSERT_TRUE(screen->_closeButton->GetObject().ActiveSelf());
    screen->_closeButton->Press();
    // The success callback runs before the event, and the event carries the "x" given to
    // ShowRewarded.
    EXPECT_EQ(mock.seen, (std::vector<std::string>{"started Shop", "success", "completed Shop x"}));
    EXPECT_FALSE(mock.service->IsAdsShowedNow());
    // Completing a mock advert pays nothing into the wallet and sends no analytics; the caller
    // learns of it through the callback and the event.
    EXPECT_EQ(mock.app.economy.Balance(CURRENCY::Coins), 0);
    EXPECT_TRUE(mock.app.analytics->events.empty());
}

TEST(MockAdsService, ASimulatedFailureEndsTheRewardedScreenAndTheNextOneOpens) {
    MockApp mock(true);
    mock.service->ShowRewarded(PLACE::Main, "", {}, [&] { mock.seen.push_back("failure"); });
    // No button is pressed: with a simulated failure the screen ends by itself after the five
    // seconds.
    mock.app.Pass(5.1);
    EXPECT_EQ(mock.seen, (std::vector<std::string>{"started Main", "failure", "error Main"}));
    // A new start is reported, so the failed advert no longer counts as being shown.
    mock.service->ShowRewarded(PLACE::Main, "");
    EXPECT_EQ(mock.seen.back(), "started Main");
}

TEST(MockAdsService, AnInterstitialCallsItsCallbacksBeforeItsEvents) {
    MockApp mock;
    EXPECT_TRUE(mock.service->IsAnyInterstitialReady(PLACE::Game));
    mock.service->ShowInterstitial(PLACE::Game, [&] { mock.seen.push_back("showed"); }, [&] { mock.seen.push_back("closed"); });
    // The screen is already up here without a step in between.
    EXPECT_EQ(mock.Screen()->_label->GetText(), "Interstitial ads, place:Game");
    mock.app.Pass(5.1);
    mock.Screen()->_closeButton->Press();
    // At both ends the caller's own callback precedes the service-wide event.
    EXPECT_EQ(mock.seen, (std::vector<std::string>{"showed", "interstitial showed", "closed", "interstitial closed"}));
}

}  // namespace
}  // namespace Vexmoor::Ads::Testing
