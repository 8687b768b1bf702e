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
    // The manager's own records, which live as long as it does.
    const std::vector<const Promo::PromoConfig*> banners = promos->GetAllPromoShopBanners();
    if (banners.empty()) {
        base::Log::Info("ShopCategoryPromo promoList empty - hide category");
        Hide();
        co_return;
    }
    for (const Promo::PromoConfig* listed : banners) {
        if (listed == nullptr) continue;
        const Promo::PromoConfig& promo = *listed;
        const auto operation = engine::Assets::Current().InstantiateAsync(promo.ShopPromoBanner, ContentContainer.Get());
        const engine::WaitFor made{operation.get()};
        co_await made;
        engine::Object* instance = operation->Result();
        if (operation->GetStatus() != engine::InstantiateOperation::Status::Succeeded || instance == nullptr) {
            base::Log::Warning("ShopCategoryPromo banner {} can't be loaded", promo.ShopPromoBanner);
            continue;
        }
        instance->GetTransform().SetLocalPosition({});
        instance->GetTransform().SetLocalEulerAngles({});
        if (auto* banner = instance->GetComponent<Promo::IPromoBanner>()) banner->Init(promo);
    }
    _isLoaded = true;
}

}  // namespace Vexmoor::Shop
