/*
 * Checks in one assertion that the listed components can be made from scene data, by registering
 * the framework, screen and economy types and passing the names to a shared probe. The probe
 * returns the names that failed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/register_types.h"
#include "framework/register_types.h"
#include "ui/register_types.h"
#include "tests/support/scene_data_probe.h"
#include "tests/support/test_app.h"

namespace {

/// Every component this floor offers to scene data, by the name the data uses.
constexpr const char* kComponents[] = {
    "ButtonSkinSwitch", "CurrencyCountText", "CurrencyExchangerService", "CurrencyFly",
    "CurrencyManagerOffline", "CurrencyRefillService", "CurrencyRefillTimer", "CurrencyService",
    "HourlyBonusManager", "HourlyBonusTakeButton", "IAPProductActiveBeforeBuy", "IAPProductButton",
    "IAPProductCurrencyView", "IAPProductDescriptionText", "IAPProductGoodsList",
    "IAPRestorePurchasesButton", "IAPSpinner", "IapManagerOffline", "ProgressRewardsManager", "Shop",
    "ShopCategoryIaps", "ShopElement", "ShopExchangeElement", "ShopService", "SkinsManager",
    "SkinsProgressUnlocker", "SkinsShop", "SkinsShopElement", "SkinsShopElementLevel",
    "SkinsShopElementName", "SkinsShopElementPrice", "SkinsShopService", "ThemeColorBehaviour",
    "ThemeFontBehavior", "ThemeImageBehaviour", "ThemeMaterialBehaviour", "ThemeSpriteRendererBehaviour",
    "ThemeTemplateBehaviour", "TrophyRoadRewardsManager", "VipHourlyBonus", "VipManager",
};

TEST(EconomyTypes, EachComponentIsMadeFromSceneData) {
    test::TestApp t;
    // The types must be registered before the probe runs, since it works with names and the app's
    // files alone.
    Vexmoor::RegisterFrameworkTypes(t.app->Types());
    Vexmoor::UI::RegisterScreensTypes(t.app->Types());
    Vexmoor::Currency::RegisterEconomyTypes(t.app->Types());
    // Comparing with an empty list, not just testing for emptiness, makes a failure print the
    // offending names.
    EXPECT_EQ(test::NotMadeFromSceneData(t.files, kComponents), std::vector<std::string>{});
}

}  // namespace
