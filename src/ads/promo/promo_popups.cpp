/*
 * Gates promotion popups on the promotion manager and turns a sale's product list into buy buttons
 * and goods lists. InitPromo hands the popup its own copy of the promotion; Show and UnHide then
 * ask the manager again and close the popup when it refuses. InitPromo must come before Show,
 * since a popup without a promotion opens unchecked. A sale also listens for purchases from its
 * first frame until it is destroyed.
 */
#include "ads/promo/promo_popups.h"

#include "ads/promo/promo_timer_text.h"
#include "base/log.h"
#include "framework/services/service_locator.h"

namespace Vexmoor::Promo {

void PromoPopup::Describe(engine::TypeBuilder<PromoPopup>& b) { b.Base<UI::Popup>(); }

void PromoPopup::InitPromo(const PromoConfig& promo) { promoConfig = promo; }

// With a promotion set but no manager registered the answer is false, so the popup closes instead
// of opening unchecked.
bool PromoPopup::CanBeShown() {
    if (!promoConfig) return true;
    auto* promos = ServiceLocator::Get<IPromoManager>(true);
    return promos != nullptr && promos->IsPromoCanBeShowed(*promoConfig);
}

void PromoPopup::Show(const UI::PopupParams& data) {
    if (CanBeShown()) {
        Popup::Show(data);
        return;
    }
    base::Log::Info("PromoPopup can't be shown cause promo can't be");
    Close();
}

void PromoPopup::UnHide() {
    if (CanBeShown()) {
        Popup::UnHide();
        return;
    }
    base::Log::Info("PromoPopup can't be unhided cause promo can't be shown");
    Close();
}

void SalePopup::Describe(engine::TypeBuilder<SalePopup>& b) {
    b.Base<PromoPopup>();
    b.Field("SaleTimer", &SalePopup::SaleTimer);
    b.Field("ProductButtons", &SalePopup::ProductButtons);
    b.Field("ProductGoodsLists", &SalePopup::ProductGoodsLists);
}

// Buttons and lists pair with products by index. With three buttons and two products, the button
// at index 2 is switched off; products beyond the last button get none.
void SalePopup::InitPromo(const PromoConfig& promo) {
    PromoPopup::InitPromo(promo);
    if (PromoTimerText* timer = SaleTimer.Get()) timer->Init(promo.PromoID);
    const std::size_t products = promo.IapProducts.size();
    for (std::size_t i = 0; i < ProductButtons.size(); ++i) {
        IAP::IAPProductButton* button = ProductButtons[i].Get();
        if (button == nullptr) continue;
        button->GetObject().SetActive(i < products);
        if (i < products) button->Init(promo.IapProducts[i], PLACE::Promo);
    }
    for (std::size_t i = 0; i < ProductGoodsLists.size(); ++i) {
        IAP::IAPProductGoodsList* list = ProductGoodsLists[i].Get();
        if (list == nullptr) continue;
        list->GetObject().SetActive(i < products);
        if (i < products) list->Init(promo.IapProducts[i]);
    }
}

void SalePopup::OnFirstFrame() {
    PromoPopup::OnFirstFrame();
    _iapManager = ServiceLocator::Get<IAP::IIapManager>(true);
    if (IAP::IIapManager* iap = _iapManager.Get()) {
        // The handler captures this popup, so OnDestroyed must unsubscribe under the same key.
        iap->PurchaseSuccess.Subscribe(this, [this](const IAP::ProductConfig& product) { OnPurchaseSuccess(product); });
    }
}

void SalePopup::OnDestroyed() {
    PromoPopup::OnDestroyed();
    if (IAP::IIapManager* iap = _iapManager.Get()) iap->PurchaseSuccess.Unsubscribe(this);
}

// The event reports purchases of other products too; only the promotion's product at index 0
// passes.
void SalePopup::OnPurchaseSuccess(const IAP::ProductConfig& product) {
    if (!promoConfig || promoConfig->IapProducts.empty() || product.productId != promoConfig->IapProducts[0]) return;
    if (auto* promos = ServiceLocator::Get<IPromoManager>(true)) promos->CompletePromo(*promoConfig);
    Close();
}

std::vector<std::string> SalePopup::GetIapProducts() const {
    return promoConfig ? promoConfig->IapProducts : std::vector<std::string>{};
}

std::string SalePopup::GetIapProduct(int index) const {
    const std::vector<std::string> products = GetIapProducts();
    if (index < 0 || static_cast<std::size_t>(index) >= products.size()) return {};
    return products[static_cast<std::size_t>(index)];
}

void SalePromo::Describe(engine::TypeBuilder<SalePromo>&) {}

}  // namespace Vexmoor::Promo
