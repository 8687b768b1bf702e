#include <gtest/gtest.h>

#include "base/url.h"
#include "economy/local_clock.h"
#include "economy/refill/currency_refill_service.h"
#include "engine/assets/assets.h"
#include "engine/localisation/localisation.h"
#include "engine/ui/text.h"
#include "framework/localisation/localisation_manager.h"
#include "tests/economy/economy_app.h"

namespace Vexmoor::Testing {

using Currency::CurrencyRefillService;

constexpr const char* kRefillWallet = R"({"CurrencyTypes": [
    {"UniqueID": "Level", "DefaultValue": 1},
    {"UniqueID": "Coins", "DefaultValue": 0},
    {"UniqueID": "Hint", "DefaultValue": 10},
    {"UniqueID": "HintMulty", "DefaultValue": 3},
    {"UniqueID": "HintTarget", "DefaultValue": 0},
    {"UniqueID": "Sun", "DefaultValue": 0}]})";

// Hint: the usual life-like refill. HintMulty starts below its maximum with no time recorded.
// Coins: a step that the cap must hold back over a very long absence. HintTarget: no interval.
constexpr const char* kRefill = R"({"ReffiledCurrencies": [
    {"_currency": "hint", "RefillMinuteInterval": 5, "RefillCurrencyValue": 1, "RefillCurrencyMax": 10},
    {"_currency": "HintMulty", "RefillMinuteInterval": 5, "RefillCurrencyValue": 1, "RefillCurrencyMax": 10},
    {"_currency": "Coins", "RefillMinuteInterval": 1, "RefillCurrencyValue": 2000000000, "RefillCurrencyMax": 2147483000},
    {"_currency": "HintTarget", "RefillMinuteInterval": 0, "RefillCurrencyValue": 1, "RefillCurrencyMax": 10},
    {"_currency": "Nothing", "RefillMinuteInterval": 1}]})";

std::map<std::string, std::string> RefillConfigs() {
    return {{"CurrencyService", kRefillWallet}, {"CurrencyRefillService", kRefill}};
}

struct RefillApp : EconomyApp {
    CurrencyRefillService* refill;
    explicit RefillApp(const RefillApp* previous = nullptr, std::int64_t awayMillis = 0)
        : EconomyApp(RefillConfigs(), previous, awayMillis), refill(Start<CurrencyRefillService>("Refill")) {}
};

TEST(CurrencyRefill, PaysOneStepAtItsBoundaryAndNothingAtTheMaximum) {
    RefillApp a;
    ASSERT_TRUE(a.refill->IsLoaded());
    EXPECT_FALSE(a.refill->CanBeRefilled(CURRENCY::Hint));
    EXPECT_EQ(a.refill->GetTimerForRefill(CURRENCY::Hint), base::TimeSpan());
    a.wallet->RemoveCurrency(CURRENCY::Hint, 1, REASON::Booster, "", PLACE::Game);
    EXPECT_TRUE(a.refill->CanBeRefilled(CURRENCY::Hint));
    a.Pass(290);
    EXPECT_EQ(a.Balance(CURRENCY::Hint), 9);
    const base::TimeSpan left = a.refill->GetTimerForRefill(CURRENCY::Hint);
    EXPECT_GT(left, base::TimeSpan::FromSeconds(8));
    EXPECT_LE(left, base::TimeSpan::FromSeconds(10));
    a.Pass(12);
    EXPECT_EQ(a.Balance(CURRENCY::Hint), 10);
    a.Pass(700);
    EXPECT_EQ(a.Balance(CURRENCY::Hint), 10);

    // A drop from above the maximum does not restart the clock: the old time pays up at once.
    a.wallet->AddCurrency(CURRENCY::Hint, 5, REASON::Iap, "pack", PLACE::Shop);
    a.wallet->RemoveCurrency(CURRENCY::Hint, 6, REASON::Booster, "", PLACE::Game);
    a.Pass(1.5);
    EXPECT_EQ(a.Balance(CURRENCY::Hint), 10);

    EXPECT_EQ(a.refill->GetValueForRefill(CURRENCY::Sun), -1);
    EXPECT_EQ(a.refill->GetMaxRefillCount(CURRENCY::Sun), -1);
    EXPECT_EQ(a.refill->GetMaxRefillCount(CURRENCY::Hint), 10);
}

TEST(CurrencyRefill, StepsDueWhileClosedArePaidAtTheNextStartAndTheClockRestartsThen) {
    auto first = std::make_unique<RefillApp>();
    first->wallet->RemoveCurrency(CURRENCY::Hint, 3, REASON::Booster, "", PLACE::Game);
    first->Pass(1);
    first->t.Quit();

    RefillApp second(first.get(), 12 * kMinuteMillis);
    EXPECT_EQ(second.Balance(CURRENCY::Hint), 9);
    const base::TimeSpan left = second.refill->GetTimerForRefill(CURRENCY::Hint);
    EXPECT_GT(left, base::TimeSpan::FromMinutes(4.9));  // counted from the start, not from 12:10
    second.Pass(1);
    second.t.Quit();

    // Steps are paid once: a start just after pays nothing more, one past the boundary pays one.
    RefillApp third(&second, 2 * kMinuteMillis);
    EXPECT_EQ(third.Balance(CURRENCY::Hint), 9);
    third.Pass(185);
    EXPECT_EQ(third.Balance(CURRENCY::Hint), 10);
}

TEST(CurrencyRefill, ANewClockStartsAtTheFirstCheckAndOddEntriesRefillNothing) {
    RefillApp a;
    // No time recorded for HintMulty (3 of 10) until the first check stamped it.
    EXPECT_GT(a.refill->GetTimerForRefill(CURRENCY::HintMulty), base::TimeSpan::FromMinutes(4.9));
    a.MoveClock(5 * kMinuteMillis + 2000);
    a.Pass(1.1);
    EXPECT_EQ(a.Balance(CURRENCY::HintMulty), 4);

    // A hundred years away: the step far beyond 32 bits is capped at the maximum; a zero interval
    // still refills nothing.
    a.MoveClock(100LL * 365 * 24 * kHourMillis);
    a.Pass(1.1);
    EXPECT_EQ(a.Balance(CURRENCY::Coins), 2147483000);
    EXPECT_EQ(a.Balance(CURRENCY::HintTarget), 0);
    EXPECT_EQ(a.Balance(CURRENCY::HintMulty), 10);
}

TEST(CurrencyRefill, AClockSetBackPaysNothingAndAnUnreadableTimeRestartsFromNow) {
    RefillApp a;
    a.wallet->RemoveCurrency(CURRENCY::Hint, 2, REASON::Booster, "", PLACE::Game);
    a.MoveClock(-3 * kHourMillis);
    a.Pass(3);
    EXPECT_EQ(a.Balance(CURRENCY::Hint), 8);
    // The next step counts from the set-back clock rather than three hours ahead of it.
    EXPECT_GT(a.refill->GetTimerForRefill(CURRENCY::Hint), base::TimeSpan::FromMinutes(4.9));
    a.Pass(5 * 60 - 4);
    EXPECT_EQ(a.Balance(CURRENCY::Hint), 8);
    a.Pass(6);
    EXPECT_EQ(a.Balance(CURRENCY::Hint), 9);

    Currency::CurrencyRefillServiceSaveVO record;
    record.LastReffiledTimes.push_back({static_cast<std::int32_t>(CURRENCY::Hint), "31.12.2026 kaputt"});
    EXPECT_EQ(record.GetLastRefillDate(CURRENCY::Hint).FormatDefault(), LocalNow().FormatDefault());
    EXPECT_EQ(record.LastReffiledTimes.at(0).LastReffiledTime, LocalNow().FormatDefault());
    EXPECT_TRUE(a.t.log.Contains("CurrencyRefillService: stored date '31.12.2026 kaputt' does not read"));
}

}  // namespace Vexmoor::Testing

namespace Vexmoor::Testing {

/// The time that the save on disk holds for a currency; "" when it holds none.
std::string SavedRefillTime(test::TestApp& t, CURRENCY currency) {
    const auto file = t.files.ReadFile(t.files.PersistentDataPath() + "/save.json");
    const auto document = file ? base::Json::Parse(*file) : std::nullopt;
    const base::Json* entry = document ? document->Find("CurrencyRefill") : nullptr;
    const base::Json* text = entry ? entry->Find("CurrencyRefill") : nullptr;
    const auto record = text ? base::Json::Parse(base::UrlUnescape(text->AsString())) : std::nullopt;
    const base::Json* times = record ? record->Find("LastReffiledTimes") : nullptr;
    for (const base::Json& time : times ? times->Items() : base::Json::ArrayItems{}) {
        if (time.Find("Currency")->AsInt() == static_cast<std::int64_t>(currency)) return time.Find("LastReffiledTime")->AsString();
    }
    return "";
}

TEST(CurrencyRefill, EveryChangeOfARecordedTimeIsSaved) {
    const auto held = [](RefillApp& a, CURRENCY currency) { return a.refill->SaveRecord().Find(currency)->LastReffiledTime; };
    auto first = std::make_unique<RefillApp>();
    // The first stamp: HintMulty starts below its maximum with no time, and no balance changes.
    first->Pass(1);
    const std::string stamped = held(*first, CURRENCY::HintMulty);
    EXPECT_EQ(SavedRefillTime(first->t, CURRENCY::HintMulty), stamped);
    // A clock set back: the time moves back with it.
    first->MoveClock(-3 * kHourMillis);
    first->Pass(2);
    EXPECT_NE(held(*first, CURRENCY::HintMulty), stamped);
    EXPECT_EQ(SavedRefillTime(first->t, CURRENCY::HintMulty), held(*first, CURRENCY::HintMulty));
    first->t.Quit();

    // A time that does not read is replaced by now.
    const std::string path = first->t.files.PersistentDataPath() + "/save.json";
    auto document = base::Json::Parse(*first->t.files.ReadFile(path));
    const std::string unreadable = R"({"LastReffiledTimes":[{"Currency":103,"LastReffiledTime":"31.12.2026 kaputt"}]})";
    (*document)["CurrencyRefill"]["CurrencyRefill"] = base::UrlEscape(unreadable);
    first->t.files.Put("data/save.json", document->Dump());
    RefillApp second(first.get());
    second.Pass(1);
    EXPECT_NE(held(second, CURRENCY::HintMulty), "31.12.2026 kaputt");
    EXPECT_EQ(SavedRefillTime(second.t, CURRENCY::HintMulty), held(second, CURRENCY::HintMulty));
}

TEST(CurrencyRefill, TheTimerViewCountsDownWhileRefillingAndSaysFullOtherwise) {
    RefillApp a;
    engine::Object::Create("Localisation")->AddComponent<LocalisationManager>();
    engine::Localisation::LoadTable("English", R"({"Full": "Full", "Next": "Next in", "Hint": "hint"})");
    a.t.files.Put("assets/Views/Refill.json", R"({"name": "Refill", "components": [
        {"type": "CurrencyRefillTimer", "_currency": "Hint", "_timerObject": "Clock", "_timerText": "Text",
         "_bonusValue": "Bonus", "_timerPrefixLocalizationKey": "Next"}], "children": [
        {"name": "Clock"},
        {"name": "Text", "components": [{"type": "Text"}, {"type": "UniversalText"}]},
        {"name": "Bonus", "components": [{"type": "Text"}, {"type": "UniversalText"}]}]})");
    engine::Object* view = engine::Assets::Current().Instantiate("Views/Refill");
    ASSERT_NE(view, nullptr) << ::testing::PrintToString(a.t.log.Lines(base::LogLevel::Warning));
    const auto shown = [&](const char* name) { return view->Find(name)->GetComponent<engine::Text>()->GetText(); };
    EXPECT_EQ(shown("Text"), "Full");
    EXPECT_FALSE(view->Find("Clock")->ActiveSelf());
    EXPECT_EQ(shown("Bonus"), "1 hint");  // the test wallet gives Hint no prefix

    a.wallet->RemoveCurrency(CURRENCY::Hint, 1, REASON::Booster, "", PLACE::Game);
    a.Pass(61);
    EXPECT_TRUE(view->Find("Clock")->ActiveSelf());
    EXPECT_EQ(shown("Text").substr(0, 12), "Next in 00:0");
    EXPECT_EQ(shown("Text").size(), 16u);
    a.Pass(240);
    EXPECT_EQ(shown("Text"), "Full");
    EXPECT_FALSE(view->Find("Clock")->ActiveSelf());
}

}  // namespace Vexmoor::Testing
