/*
 * Manages what is on screen around adverts: a banner that takes the place of another, and an
 * overlay during rewarded adverts. BannerAdPlacer notes the current banner in OnEnabled and uses
 * that note in Hide. AdsSpinner follows the manager's reward events from its first frame until it
 * is destroyed.
 */
#include "ads/views/banner_ad_placer.h"

namespace Vexmoor::Ads {

void BannerAdPlacer::Describe(engine::TypeBuilder<BannerAdPlacer>& b) { b.Field("Place", &BannerAdPlacer::Place); }

void BannerAdPlacer::OnEnabled() {
    _hided = false;
    adsManager = ServiceLocator::Get<IAdsManager>();
    if (!adsManager) return;
    // The old placement must be read before HideBanners and ShowBanner change what the manager
    // reports.
    _rememberedBanner = adsManager->IsBannerShowed();
    if (_rememberedBanner) {
        _rememberedBannerAdsPlace = adsManager->GetCurrentBannerAdsPlace();
        adsManager->HideBanners();
    }
    adsManager->ShowBanner(Place);
}

void BannerAdPlacer::Hide() {
    if (_hided) return;
    // Set first, so that an explicit Hide followed by OnDisabled acts once; OnEnabled clears it.
    // The remembered banner is shown again if its placement differs from Place.
    _hided = true;
    if (!adsManager) return;
    adsManager->HideBanners();
    if (_rememberedBanner && _rememberedBannerAdsPlace != Place) adsManager->ShowBanner(_rememberedBannerAdsPlace);
}

void AdsSpinner::Describe(engine::TypeBuilder<AdsSpinner>& b) {
    b.Field("SpinnerHideObject", &AdsSpinner::SpinnerHideObject);
}

void AdsSpinner::SetShown(bool shown) {
    if (SpinnerHideObject) SpinnerHideObject->SetActive(shown);
}

void AdsSpinner::OnFirstFrame() {
    if (!SpinnerHideObject) SpinnerHideObject = &GetObject();
    SetShown(false);
    adsManager = ServiceLocator::Get<IAdsManager>();
    if (!adsManager) return;
    adsManager->RewardStarted.Subscribe(GetLifetime(), [this](PLACE) { SetShown(true); });
    adsManager->RewardCanceled.Subscribe(GetLifetime(), [this](PLACE) { SetShown(false); });
    adsManager->RewardErrorShowed.Subscribe(GetLifetime(), [this](PLACE) { SetShown(false); });
    adsManager->RewardCompleted.Subscribe(GetLifetime(), [this](PLACE, const std::string&) { SetShown(false); });
}

void AdsSpinner::OnDestroyed() {
    // The subscriptions last until destruction, not until disabling. When the overlay is the
    // spinner's own object, hiding it disables the spinner too, and RewardStarted must still reach
    // it to show the overlay again.
    if (!adsManager) return;
    adsManager->RewardStarted.Unsubscribe(GetLifetime());
    adsManager->RewardCanceled.Unsubscribe(GetLifetime());
    adsManager->RewardErrorShowed.Unsubscribe(GetLifetime());
    adsManager->RewardCompleted.Unsubscribe(GetLifetime());
}

void AdsShifter::Describe(engine::TypeBuilder<AdsShifter>& b) {
    b.Base<UI::ScreenSafeAreaContainer>();
    b.Field("_iSeeThisWarning", &AdsShifter::_iSeeThisWarning);
}

}  // namespace Vexmoor::Ads
