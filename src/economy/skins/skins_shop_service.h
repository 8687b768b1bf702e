#pragma once

#include <string>
#include <vector>

#include "framework/contracts/currency_manager.h"
#include "framework/services/service.h"

namespace Vexmoor::Skins {

/// How one skin is offered in the skins shop.
struct SkinsShopElementConfig {
    std::string SkinID;
    std::int32_t GroupID = 0;
    /// The price, or for a skin unlocked by total value the balance that makes it available.
    Currency::CurrencyReward CurrencyPrice;
    /// Available without payment while the price currency's balance is at least the count (VIP).
    bool UnlockByTotalValue = false;

    bool IsUnlockByPrice() const { return !CurrencyPrice.currencyId.empty(); }
    static void Describe(engine::TypeBuilder<SkinsShopElementConfig>& b);
};

struct SkinsShopServiceConfig : ServiceConfig {
    std::vector<SkinsShopElementConfig> _skins;
    static void Describe(engine::TypeBuilder<SkinsShopServiceConfig>& b);
};

/// Holds the skins shop's offers.
class SkinsShopService : public ServiceWithConfig {
public:
    const engine::TypeInfo& ConfigType() const override { return ConfigTypeOf<SkinsShopServiceConfig>(); }
    const std::vector<SkinsShopElementConfig>& Skins() const;
    static void Describe(engine::TypeBuilder<SkinsShopService>& b);
};

}  // namespace Vexmoor::Skins
