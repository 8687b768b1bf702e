/*
 * Runs a VIP status manager and a timed coin bonus inside a small economy app and checks what they
 * pay, announce and store. A currency balance set in the wallet decides the status. The status
 * changes collect in a list, and payments show up as coins. Elapsed time is simulated by building
 * a new app from the previous one with a chosen number of milliseconds away, so each run has to
 * quit before the next is built from it. The stored date of the last bonus is the state that links
 * the runs.
 */
#include <gtest/gtest.h>

#include "economy/local_clock.h"
#include "economy/vip/vip_hourly_bonus.h"
#include "economy/vip/vip_manager.h"
#include "tests/economy/economy_app.h"

namespace Vexmoor::Testing {

using Vip::VipHourlyBonus;
using Vip::VipManager;

/// Remembers the promotions it is asked to show.
class PromoRecorder : public Service, public Promo::IPromoManager {
public:
    std::vector<std::string> shown;
    // Both bases declare loading functions, so the calls are forwarded to the Service side to give
    // the interface a real loaded state.
    bool IsLoaded() const override { return Service::IsLoaded(); }
    void Load() override { Service::Load(); }
    void CheckPromoPlacement(PLACE) override {}
    void CompletePromo(const Promo::PromoConfig&) override {}
    std::vector<const Promo::PromoConfig*> GetAllPromoMainBanners() override { return {}; }
    std::vector<const Promo::PromoConfig*> GetAllPromoShopBanners() override { return {}; }
    const Promo::PromoConfig* GetPromoConfigByID(const std::string&) override { return nullptr; }
    base::DateTime GetPromoEndDate(const Promo::PromoConfig&) override { return {}; }
    bool IsPromoCanBeShowed(const Promo::PromoConfig&) override { return false; }
    void ResetCompleteCounterByID(const std::string&) override {}
    // Only this overload records, so a promotion passed as a config object would not show up in
    // the list.
    void ShowPromo(const std::string& id) override { shown.push_back(id); }
    void ShowPromo(const Promo::PromoConfig&) override {}
    static void Describe(engine::TypeBuilder<PromoRecorder>& b) {
        b.Base<Service>();
        // Binding under the interface is what lets code that knows only IPromoManager reach this
        // recorder.
        b.Attribute(BindAs<Promo::IPromoManager>());
    }
};

// Coins start at 0 and one bonus is 100, so a coin balance in the bonus tests reads directly as
// the number of payments: 200 means two.
std::map<std::string, std::string> VipConfigs() {
    return {{"CurrencyService", R"({"CurrencyTypes": [{"UniqueID": "Level", "DefaultValue": 1},
                {"UniqueID": "Coins", "DefaultValue": 0}, {"UniqueID": "Vip", "DefaultValue": 0}]})"},
            {"VipManager", R"({"VipPromoID": "vip_offer"})"},
            {"VipHourlyBonus", R"({"BonusEveryHours": 6, "CurrencyBonus": "Coins", "CurrencyBonusValue": 100})"}};
}

struct VipApp : EconomyApp {
    VipManager* vip;
    VipHourlyBonus* bonus;
    std::vector<bool> changes;
    // Declared after the list, so it is destroyed before the vector that the callback writes to.
    base::Lifetime owner;
    explicit VipApp(const VipApp* previous = nullptr, std::int64_t awayMillis = 0)
        : EconomyApp(VipConfigs(), previous, awayMillis) {
        vip = Create<VipManager>("Vip");
        // Subscribing before the first step means that a status announced while the manager loads
        // would land in the list too.
        vip->VipStatusChangedEvent.Subscribe(owner, [this](bool status) { changes.push_back(status); });
        t.Step();
        bonus = Start<VipHourlyBonus>("VipBonus");
    }
    void SetVip(int balance) { wallet->SetCurrencyBalance(CURRENCY::Vip, balance, REASON::Iap, "vip", PLACE::Shop); }
};

TEST(Vip, TheStatusFollowsTheBalanceAndIsAnnouncedAtEachCrossing) {
    VipApp a;
    EXPECT_FALSE(a.vip->IsUserVip());
    a.SetVip(1);
    EXPECT_TRUE(a.vip->IsUserVip());
    // Going from 1 to 3 crosses nothing, so the list gets no entry. Only 0 to 1 and 3 to 0 are
    // announced.
    a.SetVip(3);
    a.SetVip(0);
    EXPECT_FALSE(a.vip->IsUserVip());
    a.wallet->AddCurrency(CURRENCY::Coins, 5, REASON::Cheat, "", PLACE::Game);
    EXPECT_EQ(a.changes, (std::vector<bool>{true, false}));

    a.vip->Promote();  // no promotion service: nothing at all
    // The same manager finds the service on its next call, so having had none earlier must not be
    // remembered.
    a.t.app->Types().Register<PromoRecorder>();
    auto* promos = a.Start<PromoRecorder>("Promos");
    a.vip->Promote();
    EXPECT_EQ(promos->shown, (std::vector<std::string>{"vip_offer"}));
}

TEST(Vip, TheBonusPaysOncePerReturnStrictlyAfterItsPeriodAndOnlyToVip) {
    auto first = std::make_unique<VipApp>();
    const std::string stamped = first->bonus->SaveRecord().LastGetDate;
    EXPECT_FALSE(stamped.empty());  // the first check only stamps the date
    first->SetVip(1);  // turning VIP checks again: too early
    EXPECT_EQ(first->Balance(CURRENCY::Coins), 0);
    first->Pass(1);
    first->t.Quit();

    // The period later to the stored second (which drops the fraction): the test is strictly later.
    auto second = std::make_unique<VipApp>(first.get(), 6 * kHourMillis - 2000);
    EXPECT_EQ(second->Balance(CURRENCY::Coins), 0);
    second->t.Quit();

    // Three periods away: one bonus.
    auto third = std::make_unique<VipApp>(second.get(), 18 * kHourMillis);
    EXPECT_EQ(third->Balance(CURRENCY::Coins), 100);
    third->Pass(1);
    third->t.Quit();

    // Set back: nothing paid, nothing broken; and a player no longer VIP gets nothing and
    // keeps the date.
    auto fourth = std::make_unique<VipApp>(third.get(), -12 * kHourMillis);
    // Still the 100 from the third run: a stored date that lies ahead of the clock counts as a
    // period not yet over.
    EXPECT_EQ(fourth->Balance(CURRENCY::Coins), 100);
    fourth->SetVip(0);
    fourth->Pass(1);
    // Read after the status was dropped, so it is the date that the next run has to leave
    // untouched.
    const std::string paidAt = fourth->bonus->SaveRecord().LastGetDate;
    fourth->t.Quit();
    // Counted from the third run's payment, the clock went back about 12 hours and now goes
    // forward 48, which is some 36 hours past the stored date. Only the missing VIP status can
    // hold the bonus back here.
    VipApp fifth(fourth.get(), 48 * kHourMillis);
    EXPECT_EQ(fifth.Balance(CURRENCY::Coins), 100);
    EXPECT_EQ(fifth.bonus->SaveRecord().LastGetDate, paidAt);
    // Turning VIP again pays at once, the period having passed.
    fifth.SetVip(1);
    EXPECT_EQ(fifth.Balance(CURRENCY::Coins), 200);
}

TEST(Vip, AnUnreadableDateRestartsTheWaitFromNow) {
    auto first = std::make_unique<VipApp>();
    first->SetVip(1);
    first->Pass(1);
    first->t.Quit();
    std::string text = *first->t.files.ReadFile("save.json");
    const auto at = text.find("%2f2027");  // the date's year, as the escaped record holds it
    // Stops the test here, because replace() throws when given npos as its position.
    ASSERT_NE(at, std::string::npos) << text;
    // Seven characters replace seven, so the rest of the record keeps its place and only the year
    // becomes unreadable.
    text.replace(at, 7, "%2f20x7");
    first->t.files.WriteFileAtomic("save.json", text);

    // Seven hours exceed the six-hour period, so a readable date would have paid 100. The zero
    // below shows that the wait began again.
    VipApp second(first.get(), 7 * kHourMillis);
    EXPECT_TRUE(second.t.log.Contains("VipHourlyBonus: stored date '01/01/20x7"));
    EXPECT_EQ(second.Balance(CURRENCY::Coins), 0);
    EXPECT_EQ(second.bonus->SaveRecord().LastGetDate, LocalNow().FormatDefault());
}

}  // namespace Vexmoor::Testing
