#pragma once

#include <optional>
#include <string>
#include <vector>

#include "economy/store/iap_product_views.h"
#include "framework/contracts/promo_manager.h"
#include "ui/popups/popup.h"

namespace Vexmoor::Promo {

class PromoTimerText;

/// Base of every promotion's popup: it opens, and comes back from under a stacked popup, only
/// while its promotion may still be shown.
class PromoPopup : public UI::Popup {
public:
    void Show(const UI::PopupParams& data) override;
    void UnHide() override;
    virtual void InitPromo(const PromoConfig& promo);

    static void Describe(engine::TypeBuilder<PromoPopup>& b);

protected:
    /// A popup opened other than by the promotion manager has nothing to check and opens as any popup.
    bool CanBeShown();
    std::optional<PromoConfig> promoConfig;
};

/// A promotion's popup that sells its store products: one buy button and goods list per product,
/// and the run's countdown. Buying the first product completes the promotion and closes it.
class SalePopup : public PromoPopup {
public:
    engine::Ref<PromoTimerText> SaleTimer;
    std::vector<engine::Ref<IAP::IAPProductButton>> ProductButtons;
    std::vector<engine::Ref<IAP::IAPProductGoodsList>> ProductGoodsLists;

    void OnFirstFrame() override;
    void OnDestroyed() override;
    void InitPromo(const PromoConfig& promo) override;

    const PromoConfig* GetConfig() const { return promoConfig ? &*promoConfig : nullptr; }
    std::vector<std::string> GetIapProducts() const;
    /// The empty text outside the list.
    std::string GetIapProduct(int index) const;

    static void Describe(engine::TypeBuilder<SalePopup>& b);

private:
    void OnPurchaseSuccess(const IAP::ProductConfig& product);
    engine::Ref<IAP::IIapManager> _iapManager;
};

/// The custom behaviour of sale promotions: it never holds one back.
class SalePromo : public engine::Component, public IPromoCustomBehavior {
public:
    void InitPromo(const PromoConfig& promo) override { promoConfig = promo; }
    bool CanBeShowed() override { return true; }
    static void Describe(engine::TypeBuilder<SalePromo>& b);

private:
    std::optional<PromoConfig> promoConfig;
};

}  // namespace Vexmoor::Promo
