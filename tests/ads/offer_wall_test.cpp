/*
 * Follows an offer-wall reward from the network's SDK through the adapter and the offer service
 * into the wallet, and checks what is paid, passed on, logged or ignored. Most tests use a fake
 * SDK whose callbacks they raise themselves; the last ones run the sandbox wall, with real
 * buttons, late answers and the back key. Both harnesses fill the shared backend and the asset
 * files before starting the service, because loading it creates the adapter and starts the
 * network. Currency is reported on request after a wall closes, so payment is a separate step from
 * closing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "ads/offers/offer_platform_fyber.h"
#include "ads/offers/offer_service.h"
#include "ads/offers/offer_views.h"
#include "engine/core/world.h"
#include "engine/ui/selectable.h"
#include "sandbox/sandbox_offer_wall.h"
#include "tests/ads/ads_app.h"

namespace Vexmoor::Offer {
namespace {

using platform::IOfferWallSdk;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

/// Records what the adapter asks and raises the callbacks a test tells it to.
class FakeOfferWallSdk : public IOfferWallSdk {
public:
    std::vector<std::string> calls;
    // Keyed by the number handed out, so an adapter that leaves removes just its own callbacks.
    std::map<int, Callbacks> subscribers;

    int Subscribe(Callbacks callbacks) override {
        // Keys start at 1 and are not reused, even after an unsubscribe.
        subscribers.emplace(++lastKey, std::move(callbacks));
        return lastKey;
    }
    void Unsubscribe(int key) override { subscribers.erase(key); }
    void SetGdprConsent(bool given) override { calls.push_back(fmt::format("consent {}", given)); }
    void SetUsPrivacyString(const std::string& privacy) override { calls.push_back("privacy " + privacy); }
    void SetLogging(bool on) override { calls.push_back(fmt::format("logging {}", on)); }
    void Start(const std::string& appId, const std::string& token) override { calls.push_back("start " + appId + " " + token); }
    void RequestCurrency(bool notice) override { calls.push_back(fmt::format("currency {}", notice)); }
    void RequestOfferWall(bool closeOnRedirect) override { calls.push_back(fmt::format("wall {}", closeOnRedirect)); }
    void StartAdvert(const Advert& advert) override { calls.push_back(fmt::format("advert {}", advert.id)); }

    void Currency(double amount, const std::string& currency = "Coins") {
        // Walks the live map, so a callback raised from here must not unsubscribe itself. The same
        // holds for the three methods below.
        for (auto& [key, c] : subscribers) c.currencyReceived({amount, "t1", currency, currency, true});
    }
    void Available(AdFormat format = AdFormat::OfferWall) {
        // The id 7 comes back as "advert 7" when the adapter starts the advert it was offered.
        for (auto& [key, c] : subscribers) c.adAvailable({7, format});
    }
    void Finished() {
        for (auto& [key, c] : subscribers) c.adFinished({ResultStatus::Closed, "", AdFormat::OfferWall});
    }
    void Failed() {
        for (auto& [key, c] : subscribers) c.requestFailed("no fill");
    }

private:
    int lastKey = 0;
};

/// Analytics that keeps each grant the wallet reports: "amount item reason placement".
class GrantLog : public Analytics::Testing::RecordingAnalytics {
public:
    std::vector<std::string> grants;
    using RecordingAnalytics::ResourceAdd;
    // An override hides the base's other overloads of the same name, hence the using-declaration
    // before it. The currency argument is left out of the logged line.
    void ResourceAdd(std::optional<CURRENCY>, std::int32_t amount, const std::string& itemID, const std::string& itemType,
                     PLACE placement, std::int32_t, Params) override {
        grants.push_back(fmt::format("{} {} {} {}", amount, itemID, itemType, ToString(placement)));
    }
    static void Describe(engine::TypeBuilder<GrantLog>& b) { b.Base<Analytics::Testing::RecordingAnalytics>(); }
};

// A JSON member without braces, so a test can put further settings beside it. The store has to be
// the running one, GooglePlay, or the service finds no adapter.
constexpr const char* kStores = R"("_stores": [{"Store": "GooglePlay", "OfferPlatformConfigTemplate": "Offers/Adapter"}])";

/// The wallet and the live offer service over one adapter and a fake SDK, loaded.
struct OfferApp {
    FakeOfferWallSdk sdk;  // outlives the adapter, which leaves it when the game ends
    Ads::Testing::AdsApp ads;
    GrantLog* grants = nullptr;
    OfferService* service = nullptr;
    std::vector<std::string> rewards;

    explicit OfferApp(const std::string& record = std::string("{") + kStores + "}", const std::string& token = "token") {
        // Set before the service starts, since loading it already makes the adapter send its
        // consent, privacy and start calls.
        OfferWallBackend::Current() = {&sdk, "app", token};
        grants = ads.economy.Start<GrantLog>("Grants");
        // The wallet existed before this log was started, so its services are resolved again to
        // make it report grants here.
        ServiceLocator::ResolveServicesInComponent(*ads.economy.wallet);
        auto& files = ads.economy.t.files;
        files.Put("assets/Offers/Adapter.json", R"({"name": "Adapter", "components": [{"type": "OfferPlatformFyber"}]})");
        files.Put("assets/ServiceConfigs/OfferService.json", record);
        service = ads.economy.Start<OfferService>("OfferService");
        // Subscribed after loading, so the list holds the rewards reported from now on.
        service->RewardEvent.Subscribe(ads.owner, [this](const std::string& id, std::int32_t amount) {
            rewards.push_back(fmt::format("{} {}", id, amount));
        });
    }
    std::int32_t Coins() { return ads.economy.Balance(CURRENCY::Coins); }
    test::CapturedLog& Log() { return ads.economy.t.log; }
};

TEST(OfferRewardAmount, IsCutTowardZeroAndHeldWithin32Bits) {
    // The fraction is dropped and not rounded: 150.9 gives 150 and -3.7 gives -3. 1e12 lies
    // outside the range and is held at the limit, because converting such a double directly to 32
    // bits is undefined in C++. NaN and the infinities give no amount at all, which is different
    // from an amount of 0.
    const std::pair<double, std::optional<std::int32_t>> cases[] = {
        {150.9, 150}, {-3.7, -3}, {0.0, 0}, {2147483647.9, kMax}, {1e12, kMax}, {-1e12, kMin},
        {kNaN, std::nullopt}, {kInf, std::nullopt}, {-kInf, std::nullopt},
    };
    for (const auto& [delta, expected] : cases) EXPECT_EQ(OfferRewardAmount(delta), expected) << delta;
}

TEST(OfferWall, StartsTheNetworkAndPaysWhatItReportsOnceIntoTheWallet) {
    OfferApp app;
    EXPECT_TRUE(app.service->IsOfferAvailable());
    // No consent service in this run: the network is told that consent is missing.
    EXPECT_EQ(app.sdk.calls, (std::vector<std::string>{"consent false", "privacy 1YNN", "start app token", "currency true"}));

    // One report has three effects: 150 coins in the wallet, one RewardEvent, and one grant logged
    // under the reason "Ads" and the placement "Promo".
    app.sdk.Currency(150.9);
    EXPECT_EQ(app.Coins(), 150);
    EXPECT_EQ(app.rewards, std::vector<std::string>{"Coins 150"});
    EXPECT_EQ(app.grants->grants, std::vector<std::string>{"150 offer Ads Promo"});

    int shown = 0, closed = 0, failed = 0;
    // Drops the start-up calls so that the list below covers one visit to the wall.
    app.sdk.calls.clear();
    app.service->ShowOffersWindow({[&] { ++shown; }, [&] { ++closed; }, [&] { ++failed; }});
    app.sdk.Available(IOfferWallSdk::AdFormat::Rewarded);  // another format opens nothing
    app.sdk.Available();
    // Closing makes the adapter ask for currency again; that is how coins earned on the wall get
    // paid.
    app.sdk.Finished();
    EXPECT_EQ(app.sdk.calls, (std::vector<std::string>{"wall true", "advert 7", "currency true"}));
    EXPECT_EQ(std::tie(shown, closed, failed), std::make_tuple(1, 1, 0));
    // The network owes nothing more: the answer to that request pays nothing again.
    app.sdk.Currency(0);
    EXPECT_EQ(app.Coins(), 150);
    EXPECT_EQ(app.rewards, std::vector<std::string>{"Coins 150"});

    // The wall has already closed, and the failure still reaches the callback given to
    // ShowOffersWindow, so that callback can run after the closing one.
    app.sdk.Failed();
    EXPECT_EQ(failed, 1);
}

TEST(OfferWall, AnAmountThatIsNotANumberPaysNothingAndAHugeOneIsClamped) {
    struct Case {
        double amount;
        const char* currency;
        std::int32_t coins;
        std::vector<std::string> rewards;
    };
    // The amount 4294967296 + 25 would become 25 if it wrapped to 32 bits; it is held at the
    // maximum instead. Its lower-case "coins" still pays into Coins, while the event passes the
    // name on as received. For "Gems" the event is raised although the wallet pays nothing, so
    // listeners must not read a RewardEvent as proof of payment.
    const Case cases[] = {
        {kNaN, "Coins", 0, {}},
        {kInf, "Coins", 0, {}},
        {-kInf, "Coins", 0, {}},
        {1e12, "Coins", kMax, {"Coins 2147483647"}},
        {4294967296.0 + 25, "coins", kMax, {"coins 2147483647"}},
        // A currency that is no member: the wallet is asked with none and pays nothing.
        {10, "Gems", 0, {"Gems 10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // A fresh app for each case, so balances start from zero and do not add up.
        OfferApp app;
        app.sdk.Currency(c.amount, c.currency);
        EXPECT_EQ(app.Coins(), c.coins);
        EXPECT_EQ(app.rewards, c.rewards);
        // Odd amounts and unknown currencies are expected input and must not be logged as errors.
        EXPECT_EQ(app.Log().Count(base::LogLevel::Error), 0);
    }
}

TEST(OfferWall, ARewardOfNothingOrLessPaysNothingAndOnlyLessThanNothingIsWarnedOf) {
    struct Case {
        double amount;
        int warnings;
    };
    // The sign is judged after the cut: -3.7 becomes -3 and is warned of, whereas -0.5 becomes 0
    // and passes quietly.
    for (const Case c : {Case{-3.7, 1}, Case{-1, 1}, Case{-0.5, 0}, Case{0, 0}}) {
        SCOPED_TRACE(c.amount);
        OfferApp app;
        // Ten coins are paid first, so that an amount wrongly taken off the wallet would show in
        // the balance.
        app.sdk.Currency(10);
        // Start-up may log warnings of its own, so the difference is what gets compared.
        const int warningsBefore = app.Log().Count(base::LogLevel::Warning);
        app.sdk.Currency(c.amount);
        EXPECT_EQ(app.Coins(), 10);
        EXPECT_EQ(app.grants->grants, std::vector<std::string>{"10 offer Ads Promo"});
        EXPECT_EQ(app.rewards, std::vector<std::string>{"Coins 10"});
        EXPECT_EQ(app.Log().Count(base::LogLevel::Warning) - warningsBefore, c.warnings);
    }
}

TEST(OfferWall, RewardsCreditedByTheGamesServerAreOnlyPassedOn) {
    OfferApp app(std::string(R"({"_useBackendRewards": true, )") + kStores + "}");
    // With this setting the start-up calls end without the "currency true" seen otherwise: the
    // game does not ask the network what it owes.
    EXPECT_EQ(app.sdk.calls, (std::vector<std::string>{"consent false", "privacy 1YNN", "start app token"}));
    app.service->ShowOffersWindow();
    app.sdk.Available();
    app.sdk.Finished();
    app.sdk.Currency(80);
    // Still the last call after the wall finished, so closing requests no currency either.
    EXPECT_EQ(app.sdk.calls.back(), "advert 7");
    // Index 3 is the first call after the three of start-up. The wall is asked for with false
    // here, where the usual mode passes true.
    EXPECT_EQ(app.sdk.calls.at(3), "wall false");
    // The wallet is left alone, yet the event still tells listeners of the 80, so they must not
    // add it a second time themselves.
    EXPECT_EQ(app.Coins(), 0);
    EXPECT_EQ(app.rewards, std::vector<std::string>{"Coins 80"});
}

TEST(OfferWall, WithoutAnAdapterOrItsIdsTheWallStaysShut) {
    {
        // The record covers another store, so the service loads without an adapter.
        OfferApp app(R"({"_stores": [{"Store": "Appstore", "OfferPlatformConfigTemplate": "Offers/Adapter"}]})");
        EXPECT_FALSE(app.service->IsOfferAvailable());
        EXPECT_TRUE(app.Log().Contains("Can't find IOfferPlatform config"));
        bool called = false;
        app.service->ShowOffersWindow({[&] { called = true; }, [&] { called = true; }, [&] { called = true; }});
        // None of the three callbacks runs, not even the failure one. Callers have to check
        // IsOfferAvailable first and must not wait for an answer.
        EXPECT_FALSE(called);
        EXPECT_TRUE(app.Log().Contains("OfferService: no offerPlatform for this current Store GooglePlay"));
        EXPECT_FALSE(OfferCustomPromo().CanBeShowed());
        engine::Object* banner = engine::Object::Create("FreeCoins");
        banner->AddComponent<OffersBannerDeactivator>();
        // The deactivator switches its object off within a frame of being added.
        app.ads.economy.t.Step();
        EXPECT_FALSE(banner->ActiveSelf());
        EXPECT_TRUE(app.Log().Contains("Offers deactivated at FreeCoins"));
    }
    {
        OfferApp app(std::string("{") + kStores + "}", "");
        // The adapter exists, so the wall counts as available although the network was not
        // started: the calls end before "start". Availability speaks of the adapter and not of a
        // working connection.
        EXPECT_TRUE(app.service->IsOfferAvailable());
        EXPECT_TRUE(OfferCustomPromo().CanBeShowed());
        EXPECT_TRUE(app.Log().Contains("MISSING _appID and _securityToken"));
        EXPECT_EQ(app.sdk.calls, (std::vector<std::string>{"consent false", "privacy 1YNN"}));
    }
}

/// The live service over the desktop's stand-in wall, as the game ships.
struct SimulatedWall {
    Ads::Testing::AdsApp ads;
    std::unique_ptr<sandbox::SandboxOfferWall> sdk;
    OfferService* service = nullptr;

    explicit SimulatedWall(bool online = true) {
        // Set before the service starts, so an offline run is offline from its first request.
        ads.economy.t.device.reachable = online;
        auto& answers = ads.economy.t.app->AddSystem<sandbox::LateAnswers>();
        ads.economy.t.app->AddSystem<sandbox::StandInCardBackKey>();
        sdk = std::make_unique<sandbox::SandboxOfferWall>(answers);
        OfferWallBackend::Current() = {sdk.get(), "app", "token"};
        auto& files = ads.economy.t.files;
        files.Put("assets/Offers/Adapter.json", R"({"name": "Adapter", "components": [{"type": "OfferPlatformFyber"}]})");
        files.Put("assets/ServiceConfigs/OfferService.json", std::string("{") + kStores + "}");
        // The tests find the buttons by the paths this tree gives, such as
        // "Card/Offers/Offer0/Complete", so its names must match theirs.
        files.Put("assets/Sandbox/OfferWall.json", R"({"name": "SimulatedOfferWall", "active": false, "children": [
            {"name": "Card", "children": [{"name": "Close", "components": [{"type": "Button"}]},
              {"name": "Offers", "children": [{"name": "Offer0", "children": [
                {"name": "Complete", "components": [{"type": "Button"}]}]}]}]}]})");
        files.Put("assets/Sandbox/OfferNotice.json", R"({"name": "OfferNotice", "active": false})");
        service = ads.economy.Start<OfferService>("OfferService");
        // Gives the late answers to the start-up requests time to arrive before a test opens the
        // wall.
        ads.Pass(1);
    }
    // The game ends before the stand-in it talks to.
    ~SimulatedWall() { ads.economy.t.Quit(); }
    // Null when no wall is up, when the path does not exist or when the object there has no
    // button. Tests assert on it before pressing an offer.
    engine::Button* Button(const char* path) {
        engine::Object* wall = sdk->Screen();
        if (wall == nullptr) return nullptr;
        engine::Object* found = wall->Find(path);
        return found ? found->GetComponent<engine::Button>() : nullptr;
    }
    std::int32_t Coins() { return ads.economy.Balance(CURRENCY::Coins); }
};

TEST(SimulatedOfferWall, ACompletedOfferPaysOnceWhenTheWallCloses) {
    SimulatedWall sim;
    int closed = 0;
    sim.service->ShowOffersWindow({nullptr, [&] { ++closed; }, nullptr});
    sim.ads.Pass(1);
    ASSERT_NE(sim.Button("Card/Offers/Offer0/Complete"), nullptr);
    sim.Button("Card/Offers/Offer0/Complete")->Press();
    // A second press on the same offer must not earn a second reward. The balance stays 0 until
    // the wall has closed and the currency request has been answered.
    sim.Button("Card/Offers/Offer0/Complete")->Press();
    EXPECT_EQ(sim.Coins(), 0);
    sim.Button("Card/Close")->Press();
    sim.ads.Pass(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(sim.sdk->Screen(), nullptr);
    EXPECT_EQ(sim.Coins(), sim.sdk->offerReward);
    // The network tells of the reward itself, as the adapter asks it to.
    EXPECT_NE(engine::World::Current().ActiveScene().FindRoot("OfferNotice"), nullptr);

    // A second visit finds the offer done and pays nothing more.
    sim.service->ShowOffersWindow();
    sim.ads.Pass(1);
    ASSERT_NE(sim.Button("Card/Offers/Offer0/Complete"), nullptr);
    // The finished offer is still listed but cannot be pressed, and the closing request then finds
    // nothing new owed.
    EXPECT_FALSE(sim.Button("Card/Offers/Offer0/Complete")->Interactable());
    sim.Button("Card/Close")->Press();
    sim.ads.Pass(1);
    EXPECT_EQ(sim.Coins(), sim.sdk->offerReward);
    EXPECT_EQ(sim.ads.economy.t.log.Count(base::LogLevel::Error), 0);
}

// The back key closes the wall as its close button does, and pays what closing pays; the game
// behind hears only the presses made while no wall is up.
TEST(SimulatedOfferWall, TheBackKeyClosesTheWallAsItsCloseButtonDoes) {
    SimulatedWall sim;
    // Counts the back presses that get through to the game, so a press taken by the wall shows as
    // a count that stands still.
    auto* game = engine::Object::Create("Game")->AddComponent<Ads::Testing::GameBackKey>();
    int closed = 0;
    // No wall is up, so this press reaches the game. It also shows that the counter works before
    // the test relies on its not moving.
    sim.ads.PressBack();
    EXPECT_EQ(game->presses, 1);
    sim.service->ShowOffersWindow({nullptr, [&] { ++closed; }, nullptr});
    sim.ads.Pass(1);
    ASSERT_NE(sim.Button("Card/Offers/Offer0/Complete"), nullptr);
    sim.Button("Card/Offers/Offer0/Complete")->Press();
    // The wall takes this press: it closes and pays the completed offer, and the game's count
    // stays at 1.
    sim.ads.PressBack();
    sim.ads.Pass(1);
    EXPECT_EQ(sim.sdk->Screen(), nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(sim.Coins(), sim.sdk->offerReward);
    EXPECT_EQ(game->presses, 1);
    // With the wall gone the key belongs to the game again, and the closing callback does not run
    // a second time.
    sim.ads.PressBack();
    EXPECT_EQ(game->presses, 2);
    EXPECT_EQ(closed, 1);
}

TEST(SimulatedOfferWall, OfflineOrUnansweredTheWallDoesNotOpen) {
    {
        SimulatedWall sim(false);
        int failed = 0;
        sim.service->ShowOffersWindow({nullptr, nullptr, [&] { ++failed; }});
        sim.ads.Pass(1);
        // Offline, the failure callback runs, so the caller can tell the player.
        EXPECT_EQ(failed, 1);
        EXPECT_EQ(sim.sdk->Screen(), nullptr);
    }
    {
        SimulatedWall sim;
        // Changed after start-up, so the network has started normally and just the request for the
        // wall goes unanswered.
        sim.sdk->rules.wall = sandbox::AnswerRule::Never();
        bool called = false;
        sim.service->ShowOffersWindow({[&] { called = true; }, [&] { called = true; }, [&] { called = true; }});
        sim.ads.Pass(5);
        // Five seconds without an answer bring neither a wall nor a callback, not even the failure
        // one, so a caller must not block the game until one arrives.
        EXPECT_FALSE(called);
        EXPECT_EQ(sim.sdk->Screen(), nullptr);
    }
}

}  // namespace
}  // namespace Vexmoor::Offer
