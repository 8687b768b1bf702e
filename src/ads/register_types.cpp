#include "ads/register_types.h"

#include "ads/mock/mock_ads_service.h"
#include "ads/offers/offer_platform_fyber.h"
#include "ads/offers/offer_service.h"
#include "ads/offers/offer_views.h"
#include "ads/platforms/mediation_adapter.h"
#include "ads/rateus/rate_us.h"
#include "ads/service/ads_manager.h"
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
    types.Register<Rateus::RateUsPromo>();
    types.Register<Rateus::RateUsButton>();
    types.Register<Rateus::RateUsPopup>();
}

}  // namespace Vexmoor::Ads
