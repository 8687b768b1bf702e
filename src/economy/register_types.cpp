#include "economy/register_types.h"

#include "economy/bonus/hourly_bonus_manager.h"
#include "economy/bonus/hourly_bonus_take_button.h"
#include "economy/progress/progress_rewards_manager.h"
#include "economy/refill/currency_refill_service.h"
#include "economy/refill/currency_refill_timer.h"
#include "economy/trophy/trophy_road_rewards_manager.h"
#include "economy/vip/vip_hourly_bonus.h"
#include "economy/vip/vip_manager.h"
#include "economy/wallet/currency_manager_offline.h"
#include "economy/wallet/currency_service.h"

namespace Vexmoor::Currency {

void RegisterEconomyTypes(engine::TypeRegistry& types) {
    types.Register<CurrencyService>();
    types.Register<CurrencyManagerOffline>();
    types.Register<CurrencyRefillService>();
    types.Register<CurrencyRefillTimer>();
    types.Register<Bonus::HourlyBonusManager>();
    types.Register<Bonus::HourlyBonusTakeButton>();
    types.Register<Bonus::ProgressRewardsManager>();
    types.Register<Bonus::TrophyRoadRewardsManager>();
    types.Register<Vip::VipManager>();
    types.Register<Vip::VipHourlyBonus>();
}

}  // namespace Vexmoor::Currency
