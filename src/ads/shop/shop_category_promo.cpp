/*
 * Fills a shop category with promotion banners in a routine started by InitCategory. The banners
 * are made one after another, in the order the promotion manager lists them. InitCategory clears
 * _isLoaded, and each exit of the routine sets it again, so IsLoaded also turns true for a
 * category that ended up hidden.
 */
#include "ads/shop/shop_category_promo.h"

#include "base/log.h"
#include "engine/assets/assets.h"

namespace Vexmoor::Shop {

void ShopCategoryPromo::Describe(engine::TypeBuilder<ShopCategoryPromo>& b) {
    b.Field("ContentContainer", &ShopCategoryPromo::ContentContainer);
}

void ShopCategoryPromo::InitCategory(const ShopCategoryConfig&) {
    _isLoaded = false;
    StartRoutine(BuildBanners());
}

void ShopCategoryPromo::Hide() {
    GetObject().SetActive(false);
    _isLoaded = true;
}

engine::Routine ShopCategoryPromo::BuildBanners() {
    auto* promos = ServiceLocator::Get<Promo::IPromoManager>();
    if (promos == nullptr) {
        base::Log::Warning("ShopCategoryPromo PromoManager not founded");
        Hide();
        co_return;
    }
    // Copies: the manager and its record may change or go while the banners load.
    std::vector<Promo::PromoConfig> banners;
    for (const Promo::PromoConfig* listed : promos->GetAllPromoShopBanners()) {
        if (listed != nullptr) banners.push_back(*listed);
    }
    if (banners.empty()) {
        base::Log::Info("ShopCategoryPromo promoList empty - hide category");
        Hide();
        co_return;
    }
    for (const Promo::PromoConfig& promo : banners) {
        auto made = std::make_shared<engine::Ref<engine::Object>>();
        auto making = MakeShopPart(promo.ShopPromoBanner, ContentContainer, "ShopCategoryPromo banner", made);
        // Waiting here before the next banner begins keeps them in list order; made carries the
        // new object out of that routine, so it is read after the wait.
        co_await making;
        engine::Object* instance = made->Get();
        // One banner that could not be made is skipped and the rest still load.
        if (instance == nullptr) continue;
        if (auto* banner = instance->GetComponent<Promo::IPromoBanner>()) banner->Init(promo);
    }
    _isLoaded = true;
}

}  // namespace Vexmoor::Shop
