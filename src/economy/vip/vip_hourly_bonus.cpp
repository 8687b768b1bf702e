/*
 * Pays the VIP bonus by comparing a saved local date with the clock. Load reads the record and
 * runs Check once, and the VIP manager's event runs it again when the status turns on. No timer
 * runs here, so a wait that ends during play is noticed only at the next of these checks.
 */
#include "economy/vip/vip_hourly_bonus.h"

#include "base/log.h"
#include "economy/local_clock.h"

namespace Vexmoor::Vip {

void VipHourlyBonusConfig::Describe(engine::TypeBuilder<VipHourlyBonusConfig>& b) {
    b.Base<ServiceConfig>();
    b.Field("UniqueSaveID", &VipHourlyBonusConfig::UniqueSaveID);
    b.Field("BonusEveryHours", &VipHourlyBonusConfig::BonusEveryHours);
    b.Field("CurrencyBonus", &VipHourlyBonusConfig::CurrencyBonus);
    b.Field("CurrencyBonusValue", &VipHourlyBonusConfig::CurrencyBonusValue);
}

void VipHourlySaveVO::Describe(engine::TypeBuilder<VipHourlySaveVO>& b) {
    b.Field("LastGetDate", &VipHourlySaveVO::LastGetDate);
}

void VipHourlyBonus::Describe(engine::TypeBuilder<VipHourlyBonus>& b) {
    b.Base<ServiceWithConfig>();
    b.Inject("_vipManager", &VipHourlyBonus::_vipManager);
    b.Inject("_saveManager", &VipHourlyBonus::_saveManager);
    b.Inject("_currencyManager", &VipHourlyBonus::_currencyManager);
}

void VipHourlyBonus::Load() {
    base::Log::Info("VipHourlyBonus: Load");
    LoadServiceConfig();
    if (_vipManager) {
        _vipManager->VipStatusChangedEvent.Subscribe(this, [this](bool vip) {
            if (vip) Check();
        });
    }
    if (_saveManager) _saveManager->RegisterAndLoad(Settings().UniqueSaveID, _saveVO);
    // Must follow RegisterAndLoad: with the date still empty, Check would stamp the present time
    // and start a new wait.
    Check();
    ServiceLoadingComplete();
}

void VipHourlyBonus::Check() {
    // Stamped without a save request: it reaches the document with the next write.
    if (_saveVO.LastGetDate.empty()) _saveVO.LastGetDate = StoredDateText(LocalNow());
    const base::DateTime now = LocalNow();
    const auto parsed = base::DateTime::ParseDefault(_saveVO.LastGetDate);
    if (!parsed) {
        // An unreadable date starts the wait again from now.
        _saveVO.LastGetDate = StoredDateText(ReadStoredDate(_saveVO.LastGetDate, "VipHourlyBonus"));
        return;
    }
    // Leaves the date alone, so the wait also runs for a player who is not VIP, and one who
    // becomes VIP after it has passed is paid at once.
    if (!_vipManager || !_vipManager->IsUserVip()) return;
    // The wait must be exceeded: with 6 hours and a date of 08:00, a check at 14:00 exactly pays
    // nothing.
    if (now <= *parsed + base::TimeSpan::FromHours(Settings().BonusEveryHours)) return;
    if (_currencyManager) {
        _currencyManager->AddCurrency(Settings().CurrencyBonus, Settings().CurrencyBonusValue, REASON::Vip, "vip_bonus",
                                      PLACE::Loading);
    }
    // Counted from now, so missed periods do not add up.
    _saveVO.LastGetDate = StoredDateText(now);
    if (_saveManager) _saveManager->Save(false);
}

}  // namespace Vexmoor::Vip
