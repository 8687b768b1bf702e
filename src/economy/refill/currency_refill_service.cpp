/*
 * Refills currencies by comparing a recorded local time with now instead of counting ticks, so
 * time spent away from the game counts too. Load reads the configuration and the recorded times,
 * then starts CheckAll, which runs Check on each configured currency and schedules itself again.
 * Check pays the whole intervals that have passed and stamps a new time; a spend from a full
 * balance also stamps one. The timer queries work from the same recorded times, and reading one
 * may repair and save it, which is why they are not const.
 */
#include "economy/refill/currency_refill_service.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "economy/local_clock.h"

namespace Vexmoor::Currency {

using RefillEntry = CurrencyRefillServiceConfig::CurrencyRefillConfig;

void RefillEntry::Describe(engine::TypeBuilder<CurrencyRefillConfig>& b) {
    b.Field("_currency", &CurrencyRefillConfig::_currency);
    b.Field("RefillMinuteInterval", &CurrencyRefillConfig::RefillMinuteInterval);
    b.Field("RefillCurrencyValue", &CurrencyRefillConfig::RefillCurrencyValue);
    b.Field("RefillCurrencyMax", &CurrencyRefillConfig::RefillCurrencyMax);
}

void CurrencyRefillServiceConfig::Describe(engine::TypeBuilder<CurrencyRefillServiceConfig>& b) {
    b.Base<ServiceConfig>();
    b.Field("ReffiledCurrencies", &CurrencyRefillServiceConfig::ReffiledCurrencies);
}

const RefillEntry* CurrencyRefillServiceConfig::GetRefillConfigOfCurrency(std::optional<CURRENCY> currency) const {
    // An entry whose name does not parse also yields an empty optional, so without this guard an
    // empty request would match a misspelled entry.
    if (!currency) return nullptr;
    const auto found = std::find_if(ReffiledCurrencies.begin(), ReffiledCurrencies.end(),
                                    [&](const RefillEntry& entry) { return entry.Currency() == currency; });
    return found == ReffiledCurrencies.end() ? nullptr : &*found;
}

void CurrencyRefillServiceSaveVO::CurrencyRefilledTime::Describe(engine::TypeBuilder<CurrencyRefilledTime>& b) {
    b.Field("Currency", &CurrencyRefilledTime::Currency);
    b.Field("LastReffiledTime", &CurrencyRefilledTime::LastReffiledTime);
}

void CurrencyRefillServiceSaveVO::Describe(engine::TypeBuilder<CurrencyRefillServiceSaveVO>& b) {
    b.Field("LastReffiledTimes", &CurrencyRefillServiceSaveVO::LastReffiledTimes);
}

const CurrencyRefillServiceSaveVO::CurrencyRefilledTime* CurrencyRefillServiceSaveVO::Find(CURRENCY currency) const {
    const auto found = std::find_if(LastReffiledTimes.begin(), LastReffiledTimes.end(), [&](const auto& entry) {
        return entry.Currency == static_cast<std::int32_t>(currency);
    });
    return found == LastReffiledTimes.end() ? nullptr : &*found;
}

base::DateTime CurrencyRefillServiceSaveVO::GetLastRefillDate(CURRENCY currency) {
    const CurrencyRefilledTime* entry = Find(currency);
    // No entry is added here, so asking for the date does not start a clock.
    if (entry == nullptr) return LocalNow();
    // Parsed here first so that ReadStoredDate, which logs the warning, is reached only by a text
    // that fails.
    if (const auto parsed = base::DateTime::ParseDefault(entry->LastReffiledTime)) return *parsed;
    const base::DateTime now = ReadStoredDate(entry->LastReffiledTime, "CurrencyRefillService");
    SetRefillTimeToNow(currency);  // the warning once, not at every check
    return now;
}

// Changes the record in memory and leaves the save to the caller. Adding an entry can move the
// vector's contents, so a pointer from Find must not be used after this call.
void CurrencyRefillServiceSaveVO::SetRefillTimeToNow(CURRENCY currency) {
    const std::string now = StoredDateText(LocalNow());
    for (CurrencyRefilledTime& entry : LastReffiledTimes) {
        if (entry.Currency != static_cast<std::int32_t>(currency)) continue;
        entry.LastReffiledTime = now;
        return;
    }
    LastReffiledTimes.push_back({static_cast<std::int32_t>(currency), now});
}

void CurrencyRefillService::Describe(engine::TypeBuilder<CurrencyRefillService>& b) {
    b.Base<ServiceWithConfig>();
    b.Attribute(BindAsOwnClass());
    b.Inject("_currencyManager", &CurrencyRefillService::_currencyManager);
    b.Inject("_saveService", &CurrencyRefillService::_saveService);
}

void CurrencyRefillService::Load() {
    base::Log::Info("CurrencyRefillService: Load");
    LoadServiceConfig();
    if (_saveService) _saveService->RegisterAndLoad("CurrencyRefill", saveVO);
    // Has to follow the two loads: without the saved times every configured currency below its
    // maximum would look new, and Check would restart its clock and drop the time spent away.
    CheckAll();
    if (_currencyManager) {
        _currencyManager->BalanceDecreased.Subscribe(this, [this](auto currency, std::int32_t, std::int32_t previous) {
            OnBalanceDecreased(currency, previous);
        });
    }
    ServiceLoadingComplete();
}

// Null stands both for a missing configuration and for a currency that is not listed, so callers
// need one test.
const RefillEntry* CurrencyRefillService::Entry(std::optional<CURRENCY> currency) const {
    return _serviceConfig ? Settings().GetRefillConfigOfCurrency(currency) : nullptr;
}

void CurrencyRefillService::OnBalanceDecreased(std::optional<CURRENCY> currency, std::int32_t previous) {
    const RefillEntry* entry = Entry(currency);
    // The clock starts when the balance leaves its maximum. With a maximum of 10, going from 10 to
    // 8 stamps the time, while 8 to 7 lets the running interval go on. Without the stamp, the
    // hours spent at full would count as elapsed and the spend would be refilled at the next
    // check. A non-null entry also proves that the currency has a value.
    if (entry != nullptr && previous == entry->RefillCurrencyMax) StampNow(*currency);
}

void CurrencyRefillService::StampNow(CURRENCY currency) {
    saveVO.SetRefillTimeToNow(currency);
    if (_saveService) _saveService->Save(false);
}

base::DateTime CurrencyRefillService::LastRefillDate(CURRENCY currency) {
    const CurrencyRefillServiceSaveVO::CurrencyRefilledTime* entry = saveVO.Find(currency);
    // Must be found out before GetLastRefillDate, which overwrites an unreadable text and so hides
    // that a save is due.
    const bool readable = entry == nullptr || base::DateTime::ParseDefault(entry->LastReffiledTime).has_value();
    const base::DateTime last = saveVO.GetLastRefillDate(currency);
    if (!readable && _saveService) _saveService->Save(false);
    return last;
}

// Ends by scheduling its own next run, so a call from elsewhere would start a second loop beside
// the first.
void CurrencyRefillService::CheckAll() {
    if (_serviceConfig && _currencyManager) {
        for (const RefillEntry& entry : Settings().ReffiledCurrencies) Check(entry);
    }
    TimerUpdatedEvent.Raise();
    // Real time: lives and tickets refill while the game is frozen too.
    InvokeRealtime(1.0, [this] { CheckAll(); });
}

// Uses _currencyManager without a test; CheckAll has made it before calling.
void CurrencyRefillService::Check(const RefillEntry& entry) {
    const std::optional<CURRENCY> currency = entry.Currency();
    if (!currency) return;
    const std::int32_t balance = _currencyManager->GetCurrency(currency);
    // A balance above the maximum is left as it is, never cut down to it.
    if (balance >= entry.RefillCurrencyMax) return;
    // A balance below its maximum with no time yet (a new player, a newly refilled currency)
    // starts its clock now rather than never.
    if (saveVO.Find(*currency) == nullptr) {
        StampNow(*currency);
        return;
    }
    // Without a positive interval and step there is nothing to count: no refill at all.
    if (entry.RefillMinuteInterval <= 0 || entry.RefillCurrencyValue <= 0) return;
    const base::DateTime last = LastRefillDate(*currency);
    const base::DateTime now = LocalNow();
    if (last > now) {
        // The clock went back (set by hand, or a daylight-saving change of local time): the step
        // counts from now instead of halting until the clock has caught up.
        base::Log::Info("CurrencyRefillService: last refill of {} lies ahead; counting from now", ToString(*currency));
        StampNow(*currency);
        return;
    }
    // Strictly later than the interval's end: at exactly 30 minutes of a 30 minute interval
    // nothing is paid yet. Past this line at least one whole step is due.
    if (now <= last + base::TimeSpan::FromMinutes(entry.RefillMinuteInterval)) return;
    // Counts whole intervals: 95 minutes at an interval of 30 give 3 steps.
    const float steps = std::floor(static_cast<float>((now - last).TotalMinutes()) /
                                   static_cast<float>(entry.RefillMinuteInterval));
    // In double and capped before any integer: a long absence cannot overflow the amount.
    const double missing = static_cast<double>(std::int64_t{entry.RefillCurrencyMax} - balance);
    // With 3 steps of 3 units, 9 are due; at a balance of 4 and a maximum of 10 only the missing 6
    // are added.
    const double amount = std::min(missing, static_cast<double>(entry.RefillCurrencyValue) * steps);
    // The second cap matters for a negative balance: a maximum of 2147483647 and a balance of -5
    // leave more missing than an int32 holds.
    _currencyManager->AddCurrency(currency, static_cast<std::int32_t>(std::min(amount, 2147483647.0)), REASON::Refill,
                                  "CurrencyRefillService", PLACE::Progress);
    StampNow(*currency);
}

bool CurrencyRefillService::CanBeRefilled(std::optional<CURRENCY> currency) {
    const RefillEntry* entry = Entry(currency);
    return entry != nullptr && _currencyManager && _currencyManager->GetCurrency(currency) < entry->RefillCurrencyMax;
}

// Stays true at a full balance, since the recorded time is not removed; ask CanBeRefilled to know
// whether a refill is due at all. It also guarantees a non-null Entry, which both timer queries
// rely on.
bool CurrencyRefillService::HasRunningClock(CURRENCY currency) const {
    return Entry(currency) != nullptr && saveVO.Find(currency) != nullptr;
}

base::TimeSpan CurrencyRefillService::GetTimerForRefill(CURRENCY currency) {
    if (!HasRunningClock(currency)) return {};
    const base::DateTime last = LastRefillDate(currency);
    const base::DateTime now = LocalNow();
    // Covers a clock that was set back, until Check stamps a new time.
    if (last >= now) return {};
    // With an interval of 30 minutes and a last refill at 10:00, 10:12 gives 18 minutes and 10:31
    // gives minus 1.
    return last + base::TimeSpan::FromMinutes(Entry(currency)->RefillMinuteInterval) - now;
}

base::TimeSpan CurrencyRefillService::GetTotalTimerForRefill(CURRENCY currency) {
    if (!HasRunningClock(currency) || !_currencyManager) return {};
    const base::DateTime last = LastRefillDate(currency);
    const base::DateTime now = LocalNow();
    if (last >= now) return {};
    const RefillEntry* entry = Entry(currency);
    const double minutes = static_cast<double>(entry->RefillMinuteInterval) *
                           static_cast<double>(std::int64_t{entry->RefillCurrencyMax} - _currencyManager->GetCurrency(currency));
    return last + base::TimeSpan::FromMinutes(minutes) - now;
}

std::int32_t CurrencyRefillService::GetValueForRefill(CURRENCY currency) const {
    const RefillEntry* entry = Entry(currency);
    return entry != nullptr ? entry->RefillCurrencyValue : -1;
}

std::int32_t CurrencyRefillService::GetMaxRefillCount(CURRENCY currency) const {
    const RefillEntry* entry = Entry(currency);
    return entry != nullptr ? entry->RefillCurrencyMax : -1;
}

}  // namespace Vexmoor::Currency
