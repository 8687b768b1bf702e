/*
 * Pays out a configured amount of currency once enough whole minutes have passed since the last
 * take. Loading restores the saved time and starts a tick that reschedules itself, announcing
 * readiness and the remaining wait. Taking the bonus moves the saved time to now, which restarts
 * the wait. Readiness is worked out from that time at each query, so time spent with the game
 * closed counts too.
 */
#include "economy/bonus/hourly_bonus_manager.h"

#include <cmath>

#include "base/log.h"
#include "economy/local_clock.h"

namespace Vexmoor::Bonus {

void HourlyBonusManagerConfig::Describe(engine::TypeBuilder<HourlyBonusManagerConfig>& b) {
    b.Base<ServiceConfig>();
    b.Field("BonusEveryMinutes", &HourlyBonusManagerConfig::BonusEveryMinutes);
    b.Field("BonusCurrencyID", &HourlyBonusManagerConfig::BonusCurrencyID);
    b.Field("BonusCurrencyValue", &HourlyBonusManagerConfig::BonusCurrencyValue);
}

void HourlyBonusSaveVO::Describe(engine::TypeBuilder<HourlyBonusSaveVO>& b) {
    b.Field("LastTakeBonusTime", &HourlyBonusSaveVO::LastTakeBonusTime);
}

void HourlyBonusManager::Describe(engine::TypeBuilder<HourlyBonusManager>& b) {
    b.Base<ServiceWithConfig>();
    b.Attribute(BindAsOwnClass());
    b.Inject("_currencyManager", &HourlyBonusManager::_currencyManager);
    b.Inject("_saveManager", &HourlyBonusManager::_saveManager);
}

void HourlyBonusManager::Load() {
    base::Log::Info("HourlyBonusManager: Load");
    LoadServiceConfig();
    // The config is loaded before this and the empty check comes after it: the check needs the
    // stored time, and its back-dating needs the interval.
    if (_saveManager) _saveManager->RegisterAndLoad("HourlyBonus", saveVO);
    if (saveVO.LastTakeBonusTime.empty()) {
        // A new player's first bonus is ready at once.
        saveVO.LastTakeBonusTime = StoredDateText(LocalNow() - base::TimeSpan::FromMinutes(Settings().BonusEveryMinutes));
    }
    base::Log::Info("HourlyBonusManager LastTakeBonusTime {}", saveVO.LastTakeBonusTime);
    Tick();
    ServiceLoadingComplete();
}

base::DateTime HourlyBonusManager::LastTakeTime() {
    if (saveVO.LastTakeBonusTime.empty()) return LocalNow();
    if (const auto parsed = base::DateTime::ParseDefault(saveVO.LastTakeBonusTime)) return *parsed;
    // The wait starts again from now, written back so that the warning comes once.
    const base::DateTime now = ReadStoredDate(saveVO.LastTakeBonusTime, "HourlyBonusManager");
    saveVO.LastTakeBonusTime = StoredDateText(now);
    return now;
}

// Partial minutes are dropped: with an interval of 60, 59.9 elapsed minutes count as 59 and the
// bonus is not ready. A clock set back before the last take gives a negative count, which also
// means waiting.
bool HourlyBonusManager::IsBonusReady() {
    const double elapsed = std::floor((LocalNow() - LastTakeTime()).TotalMinutes());
    return elapsed >= Settings().BonusEveryMinutes;
}

base::TimeSpan HourlyBonusManager::GetTimer() {
    if (IsBonusReady()) return {};
    // Taken at 12:00 with an interval of 60, this leaves 15 minutes at 12:45.
    return LastTakeTime() + base::TimeSpan::FromMinutes(Settings().BonusEveryMinutes) - LocalNow();
}

void HourlyBonusManager::Tick() {
    // The flag limits the ready event to one per wait, though ticks go on while the bonus lies
    // unclaimed; TakeBonus clears it.
    if (IsBonusReady() && !lastBonusReadyInvoked) {
        lastBonusReadyInvoked = true;
        BonusReadyEvent.Raise();
    }
    TimerUpdatedEvent.Raise(GetTimer());
    // Scaled time: the countdown rests while the game is frozen.
    Invoke(1.0, [this] { Tick(); });
}

void HourlyBonusManager::TakeBonus(PLACE placement) {
    base::Log::Info("HourlyBonusManager: TakeBonus {}", ToString(placement));
    if (!IsBonusReady()) {
        base::Log::Info("HourlyBonusManager: Bonus is not ready");
        return;
    }
    // Flag and time are reset before the payout, so code reacting to the new balance already sees
    // the next wait running.
    lastBonusReadyInvoked = false;
    saveVO.LastTakeBonusTime = StoredDateText(LocalNow());
    if (auto* wallet = ServiceLocator::Get<Currency::ICurrencyManager>()) {
        wallet->AddCurrency(ConstantsConvert::StringToCurrency(Settings().BonusCurrencyID), Settings().BonusCurrencyValue,
                            REASON::HourlyBonus, "", placement);
    }
    if (auto* saves = ServiceLocator::Get<Saves::ISaveService>()) saves->Save(false);
    BonusTakenEvent.Raise();
}

}  // namespace Vexmoor::Bonus
