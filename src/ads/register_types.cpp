/*
 * Adds the advertising, offer, rating and promotion types to the registry the caller passes,
 * unconditionally and with no state of its own. Each type's header is included above because the
 * registration is a template over the concrete type.
 */
#include "ads/register_types.h"

#include "ads/mock/mock_ads_service.h"
#include "ads/offers/offer_platform_fyber.h"
#include "ads/offers/offer_service.h"
#include "ads/offers/offer_views.h"
#include "ads/platforms/mediation_adapter.h"
#include "ads/rateus/rate_us.h"
#include "ads/promo/promo_banners.h"
#include "ads/promo/promo_manager_local.h"
#include "ads/promo/promo_popups.h"
#include "ads/promo/promo_timer_text.h"
#include "ads/service/ads_manager.h"
#include "ads/shop/shop_category_promo.h"
#include "ads/service/ads_service.h"
#include "ads/views/advert_buttons.h"
#include "ads/views/banner_ad_placer.h"
#include "ads/views/reward_ad_popup.h"

namespace Vexmoor::Ads {

void RegisterAdsTypes(engine::TypeRegistry& types) {
    types.Register<AdsService>();
    types.Register<AdsManager>();
    types.Register<Mock::MockAdsService>();
    types.Register<Mock::MockAdsUI>();
    types.Register<AdsPlatformApplovin>();
    types.Register<ApplovinAdsPlatform>();
    types.Register<AdsPlatformVungle>();
    types.Register<RewardAdButton>();
    types.Register<InterstitialAdButton>();
    types.Register<BannerAdPlacer>();
    types.Register<AdsSpinner>();
    types.Register<AdsShifter>();
    types.Register<RewardAdPopup>();
    types.Register<RewardAdPopupOpenButton>();
    types.Register<Offer::OfferService>();
    types.Register<Offer::OfferPlatformFyber>();
    types.Register<Offer::ShowOffersWindowButton>();
    types.Register<Offer::OffersBannerDeactivator>();
    types.Register<Offer::OfferCustomPromo>();
    // Implements the same custom behaviour contract as SalePromo below, but can hold its promotion
    // back.
    types.Register<Rateus::RateUsPromo>();
    types.Register<Rateus::RateUsButton>();
    types.Register<Rateus::RateUsPopup>();
    // Not placed by hand: InAppReviewFlow::Start adds it to an object it creates in code.
    types.Register<Rateus::InAppReviewFlow>();
    types.Register<Shop::ShopCategoryPromo>();
    // The concrete manager is registered, while popups and timers ask the service locator for
    // IPromoManager. Its settings record has no entry here; ConfigType names it.
    types.Register<Promo::PromoManagerLocal>();
    types.Register<Promo::PromoPopup>();
    types.Register<Promo::SalePopup>();
    types.Register<Promo::SalePromo>();
    types.Register<Promo::SaleBannerShop>();
    types.Register<Promo::PromoBannerButton>();
    types.Register<Promo::PromoMainBannersList>();
    types.Register<Promo::PromoPlaceButton>();
    // SalePopup refers to this type through its SaleTimer field and starts it with the promotion's
    // id.
    types.Register<Promo::PromoTimerText>();
}

}  // namespace Vexmoor::Ads
