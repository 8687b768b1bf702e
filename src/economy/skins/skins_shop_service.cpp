/*
 * Holds the shop's authored offers and hands them out through Skins. The config types describe
 * their fields for loading, and the service binds under its own class.
 */
#include "economy/skins/skins_shop_service.h"

namespace Vexmoor::Skins {

void SkinsShopElementConfig::Describe(engine::TypeBuilder<SkinsShopElementConfig>& b) {
    b.Field("SkinID", &SkinsShopElementConfig::SkinID);
    b.Field("GroupID", &SkinsShopElementConfig::GroupID);
    b.Field("CurrencyPrice", &SkinsShopElementConfig::CurrencyPrice);
    b.Field("UnlockByTotalValue", &SkinsShopElementConfig::UnlockByTotalValue);
}

void SkinsShopServiceConfig::Describe(engine::TypeBuilder<SkinsShopServiceConfig>& b) {
    b.Base<ServiceConfig>();
    b.Field("_skins", &SkinsShopServiceConfig::_skins);
}

void SkinsShopService::Describe(engine::TypeBuilder<SkinsShopService>& b) {
    b.Base<ServiceWithConfig>();
    b.Attribute(BindAsOwnClass());
}

// Without a config the reference points to a static empty list, so callers can loop without a
// check. Callers that may trigger other services while looping should copy it, as SkinsShop does.
const std::vector<SkinsShopElementConfig>& SkinsShopService::Skins() const {
    static const std::vector<SkinsShopElementConfig> none;
    return _serviceConfig ? Config<SkinsShopServiceConfig>()._skins : none;
}

}  // namespace Vexmoor::Skins
