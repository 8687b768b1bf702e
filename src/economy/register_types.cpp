/*
 * Hands the economy's services and scene components to the engine's type registry in one call. The
 * list spans the wallet, refills, bonuses, VIP, skins, in-app purchases and the shop, with
 * services and the components that show them side by side. Configuration and save structures such
 * as CurrencyRefillServiceConfig and ProgressRewardsSaveVO have a Describe of their own but no
 * line in the list.
 */
#include "economy/register_types.h"

#include "economy/bonus/hourly_bonus_manager.h"
#include "economy/bonus/hourly_bonus_take_button.h"
#include "economy/progress/progress_rewards_manager.h"
#include "economy/refill/currency_refill_service.h"
#include "economy/refill/currency_refill_timer.h"
#include "economy/shop/currency_exchanger_service.h"
#include "economy/shop/shop.h"
#include "economy/shop/shop_service.h"
#include "economy/skins/skins_manager.h"
#include "economy/skins/skins_progress_unlocker.h"
#include "economy/skins/skins_shop.h"
#include "economy/skins/skins_shop_element.h"
#include "economy/skins/skins_shop_service.h"
#include "economy/skins/theme_behaviour.h"
#include "economy/store/iap_manager.h"
#include "economy/store/iap_product_views.h"
#include "economy/trophy/trophy_road_rewards_manager.h"
#include "economy/vip/vip_hourly_bonus.h"
#include "economy/views/currency_count_text.h"
#include "economy/views/currency_fly.h"
#include "economy/vip/vip_manager.h"
#include "economy/wallet/currency_manager_offline.h"
#include "economy/wallet/currency_service.h"

namespace Vexmoor::Currency {

// A new type needs its header included above as well as a line here. The list names concrete
// classes: ICurrencyManager, which the refill service injects, has no entry.
void RegisterEconomyTypes(engine::TypeRegistry& types) {
    types.Register<CurrencyService>();
    types.Register<CurrencyManagerOffline>();
    types.Register<CurrencyRefillService>();
    types.Register<CurrencyRefillTimer>();
    // The function sits in the Currency namespace, so names from its sibling namespaces need their
    // prefix, while Currency's own types go without.
    types.Register<Bonus::HourlyBonusManager>();
    types.Register<Bonus::HourlyBonusTakeButton>();
    types.Register<Bonus::ProgressRewardsManager>();
    types.Register<Bonus::TrophyRoadRewardsManager>();
    types.Register<Vip::VipManager>();
    types.Register<Vip::VipHourlyBonus>();
    types.Register<CurrencyCountText>();
    types.Register<CurrencyFly>();
    types.Register<Skins::SkinsManager>();
    types.Register<Skins::ButtonSkinSwitch>();
    types.Register<Skins::SkinsProgressUnlocker>();
    types.Register<Skins::SkinsShopService>();
    types.Register<Skins::SkinsShop>();
    types.Register<Skins::SkinsShopElement>();
    types.Register<Skins::SkinsShopElementName>();
    types.Register<Skins::SkinsShopElementLevel>();
    types.Register<Skins::SkinsShopElementPrice>();
    types.Register<Skins::ThemeColorBehaviour>();
    types.Register<Skins::ThemeImageBehaviour>();
    types.Register<Skins::ThemeSpriteRendererBehaviour>();
    types.Register<Skins::ThemeMaterialBehaviour>();
    // Spelled Behavior, unlike its neighbours, so a text search for Behaviour passes it over.
    types.Register<Skins::ThemeFontBehavior>();
    types.Register<Skins::ThemeTemplateBehaviour>();
    types.Register<IAP::IapManagerOffline>();
    types.Register<IAP::IAPProductButton>();
    types.Register<IAP::IAPProductGoodsList>();
    types.Register<IAP::IAPProductCurrencyView>();
    types.Register<IAP::IAPProductDescriptionText>();
    types.Register<IAP::IAPProductActiveBeforeBuy>();
    types.Register<IAP::IAPSpinner>();
    types.Register<IAP::IAPRestorePurchasesButton>();
    types.Register<Shop::ShopService>();
    types.Register<Shop::CurrencyExchangerService>();
    // The first Shop is the namespace and the second the class inside it.
    types.Register<Shop::Shop>();
    types.Register<Shop::ShopCategoryIaps>();
    types.Register<Shop::ShopElement>();
    types.Register<Shop::ShopExchangeElement>();
}

}  // namespace Vexmoor::Currency
