#pragma once

#include <string>

#include "base/date_time.h"
#include "base/event.h"
#include "framework/contracts/currency_manager.h"
#include "framework/saves/save_interfaces.h"
#include "framework/services/service.h"

namespace Vexmoor::Bonus {

/// How often the hourly bonus comes and what it pays; authored, no defaults.
struct HourlyBonusManagerConfig : ServiceConfig {
    std::int32_t BonusEveryMinutes = 0;
    /// A currency member's name; also the localisation key of its display name.
    std::string BonusCurrencyID;
    std::int32_t BonusCurrencyValue = 0;
    static void Describe(engine::TypeBuilder<HourlyBonusManagerConfig>& b);
};

/// The hourly bonus's saved state.
struct HourlyBonusSaveVO {
    /// Local date and time of the last bonus in the culture's default text form; empty when new.
    std::string LastTakeBonusTime;
    static void Describe(engine::TypeBuilder<HourlyBonusSaveVO>& b);
};

/// Grants a fixed amount of one currency whenever its waiting time has passed and the player
/// takes it; the last time is kept under "HourlyBonus".
class HourlyBonusManager : public ServiceWithConfig {
public:
    base::Event<> BonusReadyEvent;
    base::Event<> BonusTakenEvent;
    base::Event<base::TimeSpan> TimerUpdatedEvent;

    void Load() override;
    const engine::TypeInfo& ConfigType() const override { return ConfigTypeOf<HourlyBonusManagerConfig>(); }

    bool IsBonusReady();
    /// Until the bonus is ready; zero when it is.
    base::TimeSpan GetTimer();
    void TakeBonus(PLACE placement);
    std::string GetBonusCurrencyID() const { return Settings().BonusCurrencyID; }
    std::int32_t GetBonusCurrencyValue() const { return Settings().BonusCurrencyValue; }

    const HourlyBonusSaveVO& SaveRecord() const { return saveVO; }
    static void Describe(engine::TypeBuilder<HourlyBonusManager>& b);

private:
    /// The loaded record; before loading (a button created first), an empty one.
    const HourlyBonusManagerConfig& Settings() const {
        static const HourlyBonusManagerConfig unloaded;
        return _serviceConfig ? Config<HourlyBonusManagerConfig>() : unloaded;
    }
    base::DateTime LastTakeTime();
    void Tick();

    engine::Ref<Currency::ICurrencyManager> _currencyManager;
    engine::Ref<Saves::ISaveService> _saveManager;
    HourlyBonusSaveVO saveVO;
    bool lastBonusReadyInvoked = false;
};

}  // namespace Vexmoor::Bonus
