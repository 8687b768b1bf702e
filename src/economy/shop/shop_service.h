#pragma once

#include <string>
#include <vector>

#include "framework/services/service.h"

namespace Vexmoor::Shop {

/// One element of a shop category: a store product, or the name of an exchange rate.
struct ShopElementConfig {
    std::string ProductID;
    /// Address of the element's icon; may be empty.
    std::string IconResourceName;
    /// Address of the element's view; empty takes the category's default.
    std::string TemplateResourceName;
    static void Describe(engine::TypeBuilder<ShopElementConfig>& b);
};

/// One category of the shop window: its title key, the view that shows it and its elements.
struct ShopCategoryConfig {
    /// Localisation key of the title.
    std::string Name;
    std::string TemplateResourceName;
    std::vector<ShopElementConfig> Elements;
    static void Describe(engine::TypeBuilder<ShopCategoryConfig>& b);
};

struct ShopServiceConfig : ServiceConfig {
    std::vector<ShopCategoryConfig> ShopCategories;
    std::vector<ShopElementConfig> MiniShopElements;
    static void Describe(engine::TypeBuilder<ShopServiceConfig>& b);
};

/// Holds what the shop window shows, in display order, as the authors configured it.
class ShopService : public ServiceWithConfig {
public:
    const engine::TypeInfo& ConfigType() const override { return ConfigTypeOf<ShopServiceConfig>(); }
    const std::vector<ShopCategoryConfig>& ShopCategories() const;
    const std::vector<ShopElementConfig>& MiniShopElements() const;
    static void Describe(engine::TypeBuilder<ShopService>& b);
};

}  // namespace Vexmoor::Shop
