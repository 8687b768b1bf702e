#pragma once

#include "economy/shop/shop.h"
#include "framework/contracts/promo_manager.h"

namespace Vexmoor::Shop {

/// The shop's category of sale banners: one banner for each promotion that the promotion manager
/// offers in the shop now, highest priority first. Hides itself when there is none.
class ShopCategoryPromo : public engine::Component, public IShopCategory {
public:
    engine::Ref<engine::Object> ContentContainer;

    void InitCategory(const ShopCategoryConfig& config) override;
    bool IsLoaded() const override { return _isLoaded; }
    static void Describe(engine::TypeBuilder<ShopCategoryPromo>& b);

private:
    engine::Routine BuildBanners();
    void Hide();

    bool _isLoaded = false;
};

}  // namespace Vexmoor::Shop
