/*
 * Exercises a currency wallet together with the real save service and an analytics platform that
 * keeps what it receives. Config files and types are put in place first, then saving and analytics
 * load, and the wallet comes last because it relies on both. A balance change is followed through
 * its events, the save request and finally the analytics report. Later runs take over the files of
 * an earlier one to show that balances survive, and an older wallet component reads the same saved
 * record.
 */
#include <gtest/gtest.h>

#include <limits>

#include "analytics/register_types.h"
#include "analytics/service/analytics_service.h"
#include "economy/register_types.h"
#include "economy/wallet/currency_manager_offline.h"
#include "economy/wallet/currency_service.h"
#include "engine/assets/assets.h"
#include "framework/register_types.h"
#include "framework/saves/save_service.h"
#include "tests/support/test_app.h"

namespace Vexmoor::Currency::Testing {

using Analytics::AnalyticsEvent;

/// Keeps every analytics event it is handed, ready at once.
class Recorder : public Analytics::AnalyticsServicePlatform {
public:
    std::vector<AnalyticsEvent> sent;
    // Reports itself ready without waiting for anything, so the analytics service can hand over
    // events as soon as it wants to.
    void TryToInit() override { InitComplete(); }
    bool CanTesterBeTracked() override { return true; }
    void TrackEvent(const AnalyticsEvent& event) override { sent.push_back(event); }
    static void Describe(engine::TypeBuilder<Recorder>& b) { b.Base<Analytics::AnalyticsServicePlatform>(); }
};

// The order of the entries matters, since balances are saved as a plain list by position:
// untouched, this wallet is 1, 200, 3, 0. The key "coins" is written in lower case yet has to be
// found as CURRENCY::Coins. Vip is left out on purpose of the lookups that expect an unconfigured
// currency.
constexpr const char* kWallet = R"({"CurrencyTypes": [
    {"UniqueID": "Level", "DefaultValue": 1},
    {"UniqueID": "coins", "DefaultValue": 200, "BonusPrefix": "+"},
    {"UniqueID": "Hint", "DefaultValue": 3},
    {"UniqueID": "Sun", "DefaultValue": 0, "NoIcon": true}]})";

/// The wallet with the real save service and analytics in front of it, each bound as the start-up
/// would bind them.
struct WalletApp {
    test::TestApp t;
    CurrencyService* wallet = nullptr;
    Saves::SaveService* saves = nullptr;
    Recorder* recorder = nullptr;

    explicit WalletApp(const test::TestAppOptions& options = {}) : t(options) {
        // Types are registered before the objects and config files that name them are brought to
        // life, since components are created from those names.
        RegisterFrameworkTypes(t.app->Types());
        Analytics::RegisterAnalyticsTypes(t.app->Types());
        RegisterEconomyTypes(t.app->Types());
        t.app->Types().Register<Recorder>();
        t.files.Put("assets/Saves/Local.json", R"({"components": [{"type": "LocalSavedStorage"}]})");
        t.files.Put("assets/ServiceConfigs/SaveService.json",
                    R"({"Stores": [{"Store": "GooglePlay", "StorageTemplates": ["Saves/Local"]}]})");
        t.files.Put("assets/Analytics/Recorder.json", R"({"components": [{"type": "Recorder"}]})");
        t.files.Put("assets/ServiceConfigs/AnalyticsService.json",
                    R"({"Stores": [{"Store": "GooglePlay", "AnalyticsPlatformConfigTemplates": ["Analytics/Recorder"]}]})");
        t.files.Put("assets/ServiceConfigs/CurrencyService.json", kWallet);
        saves = engine::Object::Create("Saves")->AddComponent<Saves::SaveService>();
        auto* analytics = engine::Object::Create("Analytics")->AddComponent<Analytics::AnalyticsService>();
        t.Step();  // both load before their first frame's end
        // The config lists a single platform template, so the recorder is at index 0. at() throws
        // if the platform was not created, instead of leaving a bad pointer.
        recorder = dynamic_cast<Recorder*>(analytics->Platforms().at(0).Get());
        // Created only after the step above, so that it finds the saved data and the analytics
        // already loaded.
        wallet = engine::Object::Create("Wallet")->AddComponent<CurrencyService>();
        t.Step();
    }
};

TEST(Wallet, AChangeRaisesItsEventsInOrderThenSavesAndReports) {
    WalletApp w;
    ASSERT_TRUE(w.wallet->IsLoaded());
    EXPECT_EQ(w.wallet->GetCurrency(CURRENCY::Coins), 200);
    std::vector<std::string> order;
    base::Lifetime owner;
    // The three subscriptions write to one list, which makes their relative order visible, not
    // just the fact that they ran.
    w.wallet->BalanceChanged.Subscribe(owner, [&](auto currency, int balance) {
        order.push_back("changed " + ToString(*currency) + " " + std::to_string(balance));
        EXPECT_EQ(w.wallet->GetCurrency(currency), balance);  // the new balance is already in place
    });
    // Bound to Coins alone, which is why the later Hint change has a "changed" entry but no
    // "observer" entry.
    w.wallet->AddBalanceChangeObserver(CURRENCY::Coins, owner, [&](int balance) { order.push_back("observer " + std::to_string(balance)); });
    w.wallet->BalanceIncreased.Subscribe(owner, [&](auto, int amount, int previous) {
        order.push_back("increased " + std::to_string(amount) + " from " + std::to_string(previous));
        EXPECT_TRUE(w.saves->SavePending());  // the save was asked for before this event
    });
    w.wallet->AddCurrency(CURRENCY::Coins, 25, REASON::Word, "", PLACE::Game);
    EXPECT_EQ(order, (std::vector<std::string>{"changed Coins 225", "observer 225", "increased 25 from 200"}));

    order.clear();
    // One more than the 225 held: the call is refused as a whole, returns false and raises no
    // event. Taking exactly 225 is allowed and leaves 0.
    EXPECT_FALSE(w.wallet->RemoveCurrency(CURRENCY::Coins, 226, REASON::Buy, "skin", PLACE::Shop));
    EXPECT_TRUE(w.wallet->RemoveCurrency(CURRENCY::Coins, 225, REASON::Buy, "skin", PLACE::Shop));
    EXPECT_EQ(w.wallet->GetCurrency(CURRENCY::Coins), 0);
    w.wallet->SetCurrencyBalance(CURRENCY::Hint, 3, REASON::Cheat, "", PLACE::Game);  // unchanged: nothing at all
    w.wallet->SetCurrencyBalance(CURRENCY::Hint, 1, REASON::Cheat, "", PLACE::Game);
    // No "increased" entry appears, because neither change raised a balance.
    EXPECT_EQ(order, (std::vector<std::string>{"changed Coins 0", "observer 0", "changed Hint 1"}));

    // Reports do not have to arrive at once, so time is stepped before the recorder is read.
    w.t.StepSeconds(6);
    std::vector<std::string> reports;
    for (const auto& e : w.recorder->sent) {
        // Other analytics events may be recorded as well, so only the resource reports are
        // compared.
        if (e.EventKey().starts_with("vx_resources_")) {
            reports.push_back(e.EventKey() + " " + e.pr_currency() + " " + e.pr_amount() + " " + e.pr_content_type() + " " +
                              e.pr_placement() + " " + e.Text("pr_balance_amount"));
        }
    }
    // Five calls gave three reports: the refused removal and the unchanged balance left no trace.
    // Setting a balance is reported as an add that carries the new balance, not the difference, so
    // Hint going from 3 to 1 reads as 1.
    EXPECT_EQ(reports, (std::vector<std::string>{"vx_resources_add Coins 25 Word Game 225",
                                                 "vx_resources_remove Coins 225 Buy Shop 0",
                                                 "vx_resources_add Hint 1 Cheat Game 1"}));
}

TEST(Wallet, BeforeItHasLoadedItHoldsNothingAndChangesNothing) {
    // A developer's cheat button can reach the wallet while the game still starts.
    WalletApp w;
    // No step follows, so this second wallet stays unloaded while the first one in the same app is
    // ready.
    auto* early = engine::Object::Create("EarlyWallet")->AddComponent<CurrencyService>();
    ASSERT_FALSE(early->IsLoaded());
    early->AddCurrency(CURRENCY::Vip, 99, REASON::Cheat, "Cheat", PLACE::Project);
    // The value -1 stands for "no balance to give", which keeps it apart from a real balance of 0.
    EXPECT_EQ(early->GetCurrency(CURRENCY::Vip), -1);
    EXPECT_EQ(early->GetCurrencyBonusPrefix(CURRENCY::Coins), std::nullopt);
    EXPECT_EQ(early->GetCurrencyIconAddress(CURRENCY::Coins, false), "");
}

TEST(Wallet, BalancesComeBackByPositionAndStopAtTheLimits) {
    test::TestAppOptions first;
    std::unique_ptr<WalletApp> run = std::make_unique<WalletApp>(first);
    // 200 plus the largest 32-bit value would overflow, so the sum has to be held at that maximum.
    run->wallet->AddCurrency(CURRENCY::Coins, std::numeric_limits<std::int32_t>::max(), REASON::Cheat, "", PLACE::Game);
    EXPECT_EQ(run->wallet->GetCurrency(CURRENCY::Coins), std::numeric_limits<std::int32_t>::max());  // no wrap
    run->wallet->RemoveCurrency(CURRENCY::Hint, -5, REASON::Cheat, "", PLACE::Game);  // signs are not tested
    // Removing -5 from 3 is 3 - (-5) = 8, so a negative removal adds.
    EXPECT_EQ(run->wallet->GetCurrency(CURRENCY::Hint), 8);
    // A change only asks for a save. The file is written as time passes, so it is read after this
    // step.
    run->t.StepSeconds(1);
    const auto saved = run->t.files.ReadFile("save.json");
    ASSERT_TRUE(saved);
    // By position this is Level 1, Coins at the maximum, Hint 8 and Sun 0.
    EXPECT_NE(saved->find(R"("Currencies":{"currency_values":[1,2147483647,8,0]})"), std::string::npos) << *saved;

    test::TestAppOptions again;
    // Only a pointer is passed on, so the first run has to stay alive while the next one is built
    // from its files.
    again.filesFrom = &run->t.files;
    WalletApp next(again);
    // The configured default is 3, so 8 can only have come from the saved record.
    EXPECT_EQ(next.wallet->GetCurrency(CURRENCY::Hint), 8);
    // This lookup has to come before the log check below, which expects the message about the
    // unknown key.
    EXPECT_EQ(next.wallet->GetCurrency(CURRENCY::Vip), -1);
    EXPECT_TRUE(next.t.log.Contains("CurrencyService: no currency configured with key Vip"));
    EXPECT_EQ(next.wallet->GetCurrencyIconAddress(CURRENCY::Coins, false), "Currency/Coins");
    EXPECT_EQ(next.wallet->GetCurrencyIconAddress(CURRENCY::Coins, true), "CurrencyBig/Coins");
    EXPECT_EQ(next.wallet->GetCurrencyIconAddress(CURRENCY::Sun, false), "");
    EXPECT_EQ(next.wallet->GetCurrencyBonusPrefix(CURRENCY::Coins), "+");
    EXPECT_EQ(next.wallet->GetCurrency(std::nullopt), -1);
}

}  // namespace Vexmoor::Currency::Testing

namespace Vexmoor::Currency::Testing {

TEST(OlderWallet, ReadsTheSameRecordAndMatchesEntriesWithoutANameByTheirId) {
    auto first = std::make_unique<WalletApp>();
    first->wallet->AddCurrency(CURRENCY::Hint, 4, REASON::Cheat, "", PLACE::Game);
    first->t.StepSeconds(1);

    test::TestAppOptions again;
    again.filesFrom = &first->t.files;
    // A bare app replaces WalletApp here, because the wallet under test comes out of an asset and
    // no analytics are set up.
    test::TestApp t(again);
    RegisterFrameworkTypes(t.app->Types());
    RegisterEconomyTypes(t.app->Types());
    t.files.Put("assets/Saves/Local.json", R"({"components": [{"type": "LocalSavedStorage"}]})");
    t.files.Put("assets/ServiceConfigs/SaveService.json",
                R"({"Stores": [{"Store": "GooglePlay", "StorageTemplates": ["Saves/Local"]}]})");
    // The three entries stand at the same positions as in the first run's wallet, as the shared
    // record requires. Their defaults for Coins and Hint are 0, so balances of 200 and 7 must come
    // from the record.
    t.files.Put("assets/Wallet.json", R"({"components": [{"type": "CurrencyManagerOffline", "currencyTypes": [
        {"UniqueID": "Level", "defaultValue": 1}, {"UniqueID": "", "ID": "Coins", "defaultValue": 0},
        {"UniqueID": "Hint", "defaultValue": 0}]}]})");
    engine::Object::Create("Saves")->AddComponent<Saves::SaveService>();
    // The save service has to be loaded before the wallet asset is instantiated and asks for its
    // record.
    t.Step();
    engine::Object* holder = engine::Assets::Current().Instantiate("Wallet");
    t.Step();
    auto* older = holder->GetComponent<CurrencyManagerOffline>();
    ASSERT_TRUE(older->IsLoaded());
    EXPECT_TRUE(t.log.Contains("CurrencyManager mark as legacy - use CurrencyService instead!"));
    EXPECT_EQ(older->GetCurrency(CURRENCY::Coins), 200);  // matched by its id
    // The default of 3 plus the 4 added in the first run.
    EXPECT_EQ(older->GetCurrency(CURRENCY::Hint), 7);
    base::Lifetime owner;
    older->AddBalanceChangeObserver(CURRENCY::Coins, owner, [](int) {});
    EXPECT_TRUE(t.log.Contains("CurrencyManagerOffline AddBalanceChangeObserver is not implemented!"));
}

}  // namespace Vexmoor::Currency::Testing
