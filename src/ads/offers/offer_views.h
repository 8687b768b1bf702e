#pragma once

#include "ads/offers/offer_service.h"
#include "framework/contracts/promo_manager.h"
#include "ui/widgets/button_click_listener.h"

namespace Vexmoor::Offer {

/// Opens the offer wall.
class ShowOffersWindowButton : public UI::ButtonClickListener {
public:
    void OnFirstFrame() override;
    void OnButtonClick() override;
    static void Describe(engine::TypeBuilder<ShowOffersWindowButton>& b);

private:
    engine::Ref<IOfferService> _offerService;
};

/// Hides its own object when there is no offer wall, so that nothing invites the player to one.
class OffersBannerDeactivator : public engine::Component {
public:
    void OnEnabled() override;
    static void Describe(engine::TypeBuilder<OffersBannerDeactivator>& b);
};

/// Lets a promotion show only while an offer wall is available.
class OfferCustomPromo : public engine::Component, public Promo::IPromoCustomBehavior {
public:
    void InitPromo(const Promo::PromoConfig&) override {}
    bool CanBeShowed() override;
    static void Describe(engine::TypeBuilder<OfferCustomPromo>& b);
};

/// True when an offer service is bound and has a wall for this store.
bool OfferWallAvailable();

}  // namespace Vexmoor::Offer
