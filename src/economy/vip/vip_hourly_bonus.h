#pragma once

#include <string>

#include "economy/vip/vip_manager.h"
#include "framework/saves/save_interfaces.h"

namespace Vexmoor::Vip {

/// How often the VIP bonus comes, what it pays and where it is saved.
struct VipHourlyBonusConfig : ServiceConfig {
    /// The key of the bonus's save record.
    std::string UniqueSaveID = "vip_hourly_1";
    std::int32_t BonusEveryHours = 6;
    /// 0 names no currency.
    CURRENCY CurrencyBonus = static_cast<CURRENCY>(0);
    std::int32_t CurrencyBonusValue = 0;
    static void Describe(engine::TypeBuilder<VipHourlyBonusConfig>& b);
};

/// The VIP bonus's saved state.
struct VipHourlySaveVO {
    /// Local date and time of the last bonus or of the first check, in the culture's default text
    /// form; empty when new.
    std::string LastGetDate;
    static void Describe(engine::TypeBuilder<VipHourlySaveVO>& b);
};

/// Pays a VIP player a fixed bonus on coming back after the configured hours: checked at start-up
/// and when the status turns on, at most one bonus per check.
class VipHourlyBonus : public ServiceWithConfig {
public:
    void Load() override;
    const engine::TypeInfo& ConfigType() const override { return ConfigTypeOf<VipHourlyBonusConfig>(); }

    const VipHourlySaveVO& SaveRecord() const { return _saveVO; }
    static void Describe(engine::TypeBuilder<VipHourlyBonus>& b);

private:
    const VipHourlyBonusConfig& Settings() const { return Config<VipHourlyBonusConfig>(); }
    void Check();

    engine::Ref<VipManager> _vipManager;
    engine::Ref<Saves::ISaveService> _saveManager;
    engine::Ref<Currency::ICurrencyManager> _currencyManager;
    VipHourlySaveVO _saveVO;
};

}  // namespace Vexmoor::Vip
