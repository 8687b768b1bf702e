#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/event.h"
#include "framework/contracts/currency_manager.h"
#include "framework/saves/save_interfaces.h"
#include "framework/services/service.h"

namespace Vexmoor::Currency {

/// The authors' list of refilled currencies.
struct CurrencyRefillServiceConfig : ServiceConfig {
    /// One refilled currency: every interval the value is added, up to the maximum.
    struct CurrencyRefillConfig {
        std::string _currency;
        std::int32_t RefillMinuteInterval = 1;
        std::int32_t RefillCurrencyValue = 1;
        std::int32_t RefillCurrencyMax = 10;

        /// The parsed member, ignoring case; none (with the converter's warning) for an unknown name.
        std::optional<CURRENCY> Currency() const { return ConstantsConvert::StringToCurrency(_currency); }
        static void Describe(engine::TypeBuilder<CurrencyRefillConfig>& b);
    };

    std::vector<CurrencyRefillConfig> ReffiledCurrencies;

    /// The first entry of that currency, or null.
    const CurrencyRefillConfig* GetRefillConfigOfCurrency(std::optional<CURRENCY> currency) const;
    static void Describe(engine::TypeBuilder<CurrencyRefillServiceConfig>& b);
};

/// When each refilled currency was last refilled, or last left its maximum.
struct CurrencyRefillServiceSaveVO {
    /// One currency's recorded time.
    struct CurrencyRefilledTime {
        /// The member's number: the stored form outlives a renamed member.
        std::int32_t Currency = 0;
        /// Local date and time in the culture's default text form.
        std::string LastReffiledTime;
        static void Describe(engine::TypeBuilder<CurrencyRefilledTime>& b);
    };

    std::vector<CurrencyRefilledTime> LastReffiledTimes;

    /// The entry of that currency, or null.
    const CurrencyRefilledTime* Find(CURRENCY currency) const;
    /// The recorded time; now without an entry. A time that does not read is replaced by now.
    base::DateTime GetLastRefillDate(CURRENCY currency);
    void SetRefillTimeToNow(CURRENCY currency);
    static void Describe(engine::TypeBuilder<CurrencyRefillServiceSaveVO>& b);
};

/// Restores chosen currencies over real time: every configured interval a configured amount is
/// added, up to a maximum. Checks once a second of real time; keeps its times under "CurrencyRefill"
/// and asks for a save at each change of one, since not every change follows a wallet change.
class CurrencyRefillService : public ServiceWithConfig {
public:
    /// Raised after every check, once a second.
    base::Event<> TimerUpdatedEvent;

    void Load() override;
    const engine::TypeInfo& ConfigType() const override { return ConfigTypeOf<CurrencyRefillServiceConfig>(); }

    bool CanBeRefilled(std::optional<CURRENCY> currency);
    /// Until the next step; zero without a running clock; negative while a step is overdue.
    base::TimeSpan GetTimerForRefill(CURRENCY currency);
    /// Until the balance reaches its maximum, under the same conditions.
    base::TimeSpan GetTotalTimerForRefill(CURRENCY currency);
    /// The amount of one step, or -1 for a currency that is not refilled.
    std::int32_t GetValueForRefill(CURRENCY currency) const;
    /// The maximum, or -1 for a currency that is not refilled.
    std::int32_t GetMaxRefillCount(CURRENCY currency) const;

    const CurrencyRefillServiceSaveVO& SaveRecord() const { return saveVO; }
    static void Describe(engine::TypeBuilder<CurrencyRefillService>& b);

private:
    const CurrencyRefillServiceConfig& Settings() const { return Config<CurrencyRefillServiceConfig>(); }
    const CurrencyRefillServiceConfig::CurrencyRefillConfig* Entry(std::optional<CURRENCY> currency) const;
    bool HasRunningClock(CURRENCY currency) const;
    void CheckAll();
    void Check(const CurrencyRefillServiceConfig::CurrencyRefillConfig& entry);
    void OnBalanceDecreased(std::optional<CURRENCY> currency, std::int32_t previous);
    /// Records now as the currency's time and asks for a save.
    void StampNow(CURRENCY currency);
    /// The recorded time; one that does not read is replaced by now, and saved.
    base::DateTime LastRefillDate(CURRENCY currency);

    engine::Ref<ICurrencyManager> _currencyManager;
    engine::Ref<Saves::ISaveService> _saveService;
    CurrencyRefillServiceSaveVO saveVO;
};

}  // namespace Vexmoor::Currency
