/*
 * Describes the shop's category and element records to the type system and hands out the
 * configured lists. Both getters return references into the loaded record, or to an empty list
 * while there is no record, so callers can loop without a null test. A caller that suspends while
 * reading must take a copy, as the record may be replaced meanwhile.
 */
#include "economy/shop/shop_service.h"

namespace Vexmoor::Shop {

void ShopElementConfig::Describe(engine::TypeBuilder<ShopElementConfig>& b) {
    b.Field("ProductID", &ShopElementConfig::ProductID);
    b.Field("IconResourceName", &ShopElementConfig::IconResourceName);
    b.Field("TemplateResourceName", &ShopElementConfig::TemplateResourceName);
}

void ShopCategoryConfig::Describe(engine::TypeBuilder<ShopCategoryConfig>& b) {
    b.Field("Name", &ShopCategoryConfig::Name);
    b.Field("TemplateResourceName", &ShopCategoryConfig::TemplateResourceName);
    b.Field("Elements", &ShopCategoryConfig::Elements);
}

void ShopServiceConfig::Describe(engine::TypeBuilder<ShopServiceConfig>& b) {
    b.Base<ServiceConfig>();
    b.Field("ShopCategories", &ShopServiceConfig::ShopCategories);
    b.Field("MiniShopElements", &ShopServiceConfig::MiniShopElements);
}

void ShopService::Describe(engine::TypeBuilder<ShopService>& b) {
    b.Base<ServiceWithConfig>();
    b.Attribute(BindAsOwnClass());
}

const std::vector<ShopCategoryConfig>& ShopService::ShopCategories() const {
    // Static because a reference to it is returned; a plain local would be gone when the caller
    // reads it.
    static const std::vector<ShopCategoryConfig> none;
    return _serviceConfig ? Config<ShopServiceConfig>().ShopCategories : none;
}

const std::vector<ShopElementConfig>& ShopService::MiniShopElements() const {
    static const std::vector<ShopElementConfig> none;
    return _serviceConfig ? Config<ShopServiceConfig>().MiniShopElements : none;
}

}  // namespace Vexmoor::Shop
