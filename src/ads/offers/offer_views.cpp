/*
 * Ties buttons, banners and promotions to the offer wall: the banner and the promotion ask
 * OfferWallAvailable whether to appear, while the button forwards its click to the service it
 * resolved on the first frame.
 */
#include "ads/offers/offer_views.h"

#include "ads/views/advert_buttons.h"
#include "base/log.h"
#include "framework/services/service_locator.h"

namespace Vexmoor::Offer {

bool OfferWallAvailable() {
    auto* service = ServiceLocator::Get<IOfferService>(true);
    return service != nullptr && service->IsOfferAvailable();
}

void ShowOffersWindowButton::Describe(engine::TypeBuilder<ShowOffersWindowButton>& b) {
    b.Base<UI::ButtonClickListener>();
    b.Inject("_offerService", &ShowOffersWindowButton::_offerService);
}

void ShowOffersWindowButton::OnFirstFrame() {
    ButtonClickListener::OnFirstFrame();
    // Fills the injected _offerService, which OnButtonClick tests before use.
    ServiceLocator::ResolveServicesInComponent(*this);
}

void ShowOffersWindowButton::OnButtonClick() {
    ButtonClickListener::OnButtonClick();
    // Offline the wall cannot open: the player hears so, as from an advert button, instead of nothing.
    if (Ads::NoNetworkForAdvert()) return;
    if (_offerService) _offerService->ShowOffersWindow();
}

void OffersBannerDeactivator::Describe(engine::TypeBuilder<OffersBannerDeactivator>&) {}

void OffersBannerDeactivator::OnEnabled() {
    // Checked at each enabling, so an object switched on again is judged afresh.
    if (OfferWallAvailable()) return;
    base::Log::Info("Offers deactivated at {}", GetObject().Name());
    GetObject().SetActive(false);
}

void OfferCustomPromo::Describe(engine::TypeBuilder<OfferCustomPromo>&) {}

bool OfferCustomPromo::CanBeShowed() { return OfferWallAvailable(); }

}  // namespace Vexmoor::Offer
