#pragma once

#include <optional>
#include <string>

#include "base/event.h"
#include "economy/store/iap_product_views.h"
#include "framework/contracts/promo_manager.h"
#include "ui/widgets/button_click_listener.h"

namespace Vexmoor::Promo {

class PromoTimerText;

/// A banner that opens its promotion, shown only while the promotion may be shown. A timed one
/// looks again once a second of real time.
class PromoBannerButton : public UI::ButtonClickListener {
public:
    /// Empty when a list or a shop banner binds the button.
    std::string PromoID;
    engine::Ref<PromoTimerText> PromoTimer;

    void OnFirstFrame() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnButtonClick() override;
    void Init(const std::string& id);

    static void Describe(engine::TypeBuilder<PromoBannerButton>& b);

private:
    void UpdateButton();

    engine::Ref<IPromoManager> _promoManager;
    std::optional<PromoConfig> promoConfig;
    float updateTimer = 0;  // real seconds
    base::Lifetime listening;
};

/// The shop's banner of a sale promotion: its banner button, and the buy button and goods of the
/// promotion's first product. Buying that product completes the promotion.
class SaleBannerShop : public engine::Component, public IPromoBanner {
public:
    engine::Ref<PromoBannerButton> _promoBannerButton;
    engine::Ref<IAP::IAPProductButton> ProductButton;
    engine::Ref<IAP::IAPProductGoodsList> ProductGoodsList;

    void OnEnabled() override;
    void OnDisabled() override;
    void Init(const PromoConfig& promo) override;
    /// What the authoring tool does when the component is added: the first of each on the object
    /// or below it, nearest first.
    void Reset();

    static void Describe(engine::TypeBuilder<SaleBannerShop>& b);

private:
    void OnPurchaseSuccess(const IAP::ProductConfig& product);

    engine::Ref<IAP::IIapManager> _iapManager;
    std::optional<PromoConfig> _promoConfig;
};

/// Builds the main screen's promotion banners under its container, highest priority first, and
/// builds them anew whenever a promotion starts or completes.
class PromoMainBannersList : public engine::Component {
public:
    engine::Ref<engine::Object> ContentContainer;

    void OnFirstFrame() override { Init(); }
    void Init();
    void RefreshList();

    static void Describe(engine::TypeBuilder<PromoMainBannersList>& b);

private:
    void Clear();

    engine::Ref<IPromoManager> _promoManager;
    /// Banners still loading from an earlier build are released when they arrive.
    std::uint64_t build = 0;
};

/// A button that reports its placement to the promotion manager.
class PromoPlaceButton : public UI::ButtonClickListener {
public:
    PLACE place = PLACE::Loading;

    void OnEnabled() override;
    void OnButtonClick() override;
    void SetPlace(PLACE placement) { place = placement; }

    static void Describe(engine::TypeBuilder<PromoPlaceButton>& b);

private:
    engine::Ref<IPromoManager> _promoManager;
};

}  // namespace Vexmoor::Promo
