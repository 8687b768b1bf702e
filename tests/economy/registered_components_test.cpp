/*
 * Makes sure that scene data can create each listed component by its name. The three registration
 * functions fill the app's type table, then for each name a one-component asset is written,
 * instantiated and searched for a component of the registered type. A name that is missing from
 * the table or does not yield its component fails under its own trace.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/assets/assets.h"
#include "engine/core/object.h"
#include "engine/records/describe.h"
#include "economy/register_types.h"
#include "framework/register_types.h"
#include "ui/register_types.h"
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

TEST(RegisteredComponents, EachIsMadeFromSceneData) {
    test::TestApp t;
    // Registration comes first, because both the lookup and the instantiation below resolve names
    // through this table.
    Vexmoor::RegisterFrameworkTypes(t.app->Types());
    Vexmoor::UI::RegisterScreensTypes(t.app->Types());
    Vexmoor::Currency::RegisterEconomyTypes(t.app->Types());
    for (const std::string name : kComponents) {
        SCOPED_TRACE(name);
        const engine::TypeInfo* type = t.app->Types().Find(name);
        ASSERT_NE(type, nullptr);
        // The data sets no fields, so a component has to cope with being created while its
        // references and options are unset.
        t.files.Put("assets/Made/" + name + ".json", R"({"components": [{"type": ")" + name + R"("}]})");
        engine::Object* made = engine::Assets::Current().Instantiate("Made/" + name);
        ASSERT_NE(made, nullptr) << ::testing::PrintToString(t.log.Lines(base::LogLevel::Error));
        const auto components = made->Components();
        // Compares the address of the type entry, not the name, so a component of another type
        // cannot stand in for the one asked for.
        EXPECT_TRUE(std::any_of(components.begin(), components.end(),
                                [&](const auto& c) { return &c->Type() == type; }));
        // The object goes before the next name is tried, so that components from earlier rounds do
        // not pile up in the scene.
        engine::Object::Destroy(made);
        t.Step();
    }
}

}  // namespace
