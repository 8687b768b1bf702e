#pragma once

#include <string>

#include "base/event.h"
#include "framework/contracts/currency_manager.h"
#include "framework/contracts/promo_manager.h"
#include "framework/services/service.h"

namespace Vexmoor::Vip {

/// The VIP manager's authored settings.
struct VipManagerConfig : ServiceConfig {
    /// The promotion that advertises VIP.
    std::string VipPromoID = "vip";
    static void Describe(engine::TypeBuilder<VipManagerConfig>& b);
};

/// Answers whether the player is VIP (a `Vip` balance above 0), shows the VIP promotion, and
/// announces each change of the status.
class VipManager : public ServiceWithConfig {
public:
    /// The new status, raised whenever the `Vip` balance crosses between 0 and above 0.
    base::Event<bool> VipStatusChangedEvent;

    void Load() override;
    const engine::TypeInfo& ConfigType() const override { return ConfigTypeOf<VipManagerConfig>(); }

    /// From the current balance at each call.
    bool IsUserVip();
    void Promote();

    static void Describe(engine::TypeBuilder<VipManager>& b);

private:
    void OnBalanceChanged(std::optional<CURRENCY> currency, std::int32_t balance);

    engine::Ref<Currency::ICurrencyManager> _currencyManager;
    engine::Ref<Promo::IPromoManager> _promoManager;
    bool knownStatus = false;
};

}  // namespace Vexmoor::Vip
