/*
 * Drives the hourly bonus from load to payout on a wall clock that the tests move by hand. Taking
 * the bonus pays the wallet and records the time of the take, and the next wait is measured from
 * that record, also after a restart over the same files. BonusApp starts the game with the manager
 * and counts its events; the last test puts the take button on top.
 */
#include <gtest/gtest.h>

#include "economy/bonus/hourly_bonus_manager.h"
#include "economy/bonus/hourly_bonus_take_button.h"
#include "economy/local_clock.h"
#include "engine/ui/text.h"
#include "tests/economy/economy_app.h"
#include "ui/widgets/universal_text.h"

namespace Vexmoor::Testing {

using Bonus::HourlyBonusManager;

constexpr const char* kBonusWallet = R"({"CurrencyTypes": [{"UniqueID": "Level", "DefaultValue": 1},
    {"UniqueID": "Coins", "DefaultValue": 0}]})";

// A null argument picks the default record, on which the numbers in these tests rest: 50 coins for
// each take and a wait of 60 minutes.
std::map<std::string, std::string> BonusConfigs(const char* bonus = nullptr) {
    return {{"CurrencyService", kBonusWallet},
            {"HourlyBonusManager",
             bonus ? bonus : R"({"BonusEveryMinutes": 60, "BonusCurrencyID": "Coins", "BonusCurrencyValue": 50})"}};
}

/// Counts the manager's two announcements.
struct BonusEvents {
    base::Lifetime owner;
    int ready = 0;
    int taken = 0;
    // The handlers capture this, so the struct must stay at its address while owner holds the
    // subscriptions.
    void Watch(HourlyBonusManager& manager) {
        manager.BonusReadyEvent.Subscribe(owner, [this] { ++ready; });
        manager.BonusTakenEvent.Subscribe(owner, [this] { ++taken; });
    }
};

struct BonusApp : EconomyApp {
    HourlyBonusManager* bonus;
    BonusEvents events;
    explicit BonusApp(const BonusApp* previous = nullptr, std::int64_t awayMillis = 0)
        : EconomyApp(BonusConfigs(), previous, awayMillis) {
        // Create, unlike Start, runs no frame, so the manager is not loaded yet. Watching it
        // before the step below is what lets the ready event raised during the load be counted.
        bonus = Create<HourlyBonusManager>("Bonus");
        events.Watch(*bonus);
        t.Step();
    }
};

TEST(HourlyBonus, ANewPlayerTakesItAtOnceThenWaitsTheWholePeriodToTheSecond) {
    BonusApp a;
    ASSERT_TRUE(a.bonus->IsLoaded());
    EXPECT_EQ(a.events.ready, 1);  // raised during the load
    EXPECT_TRUE(a.bonus->IsBonusReady());
    EXPECT_EQ(a.bonus->GetTimer(), base::TimeSpan());

    a.bonus->TakeBonus(PLACE::Main);
    EXPECT_EQ(a.Balance(CURRENCY::Coins), 50);
    EXPECT_EQ(a.events.taken, 1);
    EXPECT_TRUE(a.saves->SavePending());
    // A second take in the same wait changes no balance and raises no event; it only leaves a
    // message in the log.
    a.bonus->TakeBonus(PLACE::Main);
    EXPECT_EQ(a.Balance(CURRENCY::Coins), 50);
    EXPECT_EQ(a.events.taken, 1);
    EXPECT_TRUE(a.t.log.Contains("HourlyBonusManager: Bonus is not ready"));

    // The jump to 59:58 plus 1.1 s of frames ends near 59:59.1, just short of the hour. The 1.5 s
    // added next crosses it, and the frames after each jump give the manager time to notice.
    a.MoveClock(59 * kMinuteMillis + 58'000);
    a.Pass(1.1);
    EXPECT_FALSE(a.bonus->IsBonusReady());
    EXPECT_EQ(a.events.ready, 1);
    a.MoveClock(1500);
    a.Pass(1.1);
    EXPECT_TRUE(a.bonus->IsBonusReady());
    EXPECT_EQ(a.events.ready, 2);  // once per wait
    a.Pass(3);
    EXPECT_EQ(a.events.ready, 2);
}

TEST(HourlyBonus, ATakenBonusStaysTakenAcrossARestartUntilItsBoundary) {
    auto first = std::make_unique<BonusApp>();
    first->bonus->TakeBonus(PLACE::Main);
    first->Pass(1);
    first->t.Quit();

    // The earlier run has quit but must still exist here, because the constructor reads its files
    // and its clock.
    auto second = std::make_unique<BonusApp>(first.get(), 30 * kMinuteMillis);
    EXPECT_FALSE(second->bonus->IsBonusReady());
    EXPECT_EQ(second->events.ready, 0);
    second->bonus->TakeBonus(PLACE::Main);
    EXPECT_EQ(second->Balance(CURRENCY::Coins), 50);
    // One second ran before the quit and 30 minutes passed away from the game, so about 29:59 is
    // left. A wait restarted by the launch would exceed the upper bound or match it at best, which
    // is why the lower bound alone does not settle it.
    const base::TimeSpan left = second->bonus->GetTimer();
    EXPECT_GT(left, base::TimeSpan::FromMinutes(29.9));  // counted from the first take
    EXPECT_LE(left, base::TimeSpan::FromMinutes(30));
    second->Pass(1);
    second->t.Quit();

    BonusApp third(second.get(), 30 * kMinuteMillis);
    EXPECT_TRUE(third.bonus->IsBonusReady());
    third.bonus->TakeBonus(PLACE::Main);
    EXPECT_EQ(third.Balance(CURRENCY::Coins), 100);
}

TEST(HourlyBonus, AClockSetBackPaysNothingAndAnUnreadableTimeRestartsTheWait) {
    BonusApp a;
    a.bonus->TakeBonus(PLACE::Main);
    a.MoveClock(-2 * kHourMillis);
    EXPECT_FALSE(a.bonus->IsBonusReady());
    // The recorded take now lies two hours ahead of the clock, so more than a whole period is
    // left. The currency refill differs: its recorded time moves back with the clock.
    EXPECT_GT(a.bonus->GetTimer(), base::TimeSpan::FromMinutes(60));
    a.bonus->TakeBonus(PLACE::Main);
    EXPECT_EQ(a.Balance(CURRENCY::Coins), 50);
    a.Pass(1);
    const std::string stored = a.bonus->SaveRecord().LastTakeBonusTime;
    a.t.Quit();

    // A save whose time no longer reads: the wait starts again from now, with a warning.
    std::string text = *a.t.files.ReadFile("save.json");
    std::string escaped;
    // The save holds the record URL-escaped, so the time has to be searched for in that form:
    // 01/02 03:04 becomes 01%2f02+03%3a04, with lower-case hex digits.
    for (const char c : stored) escaped += c == '/' ? "%2f" : c == ' ' ? "+" : c == ':' ? "%3a" : std::string(1, c);
    const auto at = text.find(escaped);
    // Stops the test here if the time is not found, since replace throws when given npos as its
    // position.
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, escaped.size(), "yesterday");
    a.t.files.WriteFileAtomic("save.json", text);

    // Two hours back, one second of frames and three hours forward put this start just over 60
    // minutes after the take. The old time would have made the bonus ready, so a bonus that is not
    // ready shows that the wait restarted.
    BonusApp b(&a, 3 * kHourMillis);
    EXPECT_TRUE(b.t.log.Contains("HourlyBonusManager: stored date 'yesterday' does not read"));
    EXPECT_FALSE(b.bonus->IsBonusReady());
    EXPECT_EQ(b.bonus->SaveRecord().LastTakeBonusTime, LocalNow().FormatDefault());
}

TEST(HourlyBonus, TheButtonCountsDownShowsCollectAndTakesOnClick) {
    {
        // A button may ask a manager that has not loaded yet: it reads an empty record.
        test::TestApp bare;
        Currency::RegisterEconomyTypes(bare.app->Types());
        auto* early = engine::Object::Create("EarlyBonus")->AddComponent<HourlyBonusManager>();
        EXPECT_EQ(early->GetBonusCurrencyValue(), 0);
        EXPECT_EQ(early->GetBonusCurrencyID(), "");
        EXPECT_EQ(early->GetTimer(), base::TimeSpan());
    }
    BonusApp a;

    engine::Object* root = engine::Object::Create("Button");
    engine::Object* timer = engine::Object::Create("Timer", root);
    engine::Object* collect = engine::Object::Create("Collect", root);
    timer->AddComponent<engine::Text>();
    collect->AddComponent<engine::Text>();
    auto* button = root->AddComponent<Bonus::HourlyBonusTakeButton>();
    button->TimerObject = timer;
    button->CollectObject = collect;
    button->Timer = timer->AddComponent<UI::UniversalText>();
    button->BonusValue = collect->AddComponent<UI::UniversalText>();
    int taken = 0;
    // Declared after taken, so it is destroyed first and the listener's reference to taken does
    // not outlive the counter.
    base::Lifetime owner;
    button->BonusTaken.AddListener(owner, [&] { ++taken; });
    // The button was added before its fields were set; switching the root off and on enables it
    // again with all of them in place.
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_FALSE(timer->ActiveSelf());
    EXPECT_TRUE(collect->ActiveSelf());

    button->OnButtonClick();
    EXPECT_EQ(taken, 1);
    a.Pass(1.1);
    EXPECT_TRUE(timer->ActiveSelf());
    EXPECT_FALSE(collect->ActiveSelf());
    // A little over a second has passed, so just under 59:59 is left, and the display drops the
    // fraction.
    EXPECT_EQ(timer->GetComponent<engine::Text>()->GetText(), "00:59:58");
    EXPECT_EQ(collect->GetComponent<engine::Text>()->GetText(), "50 ");  // no translations bound
}

}  // namespace Vexmoor::Testing
