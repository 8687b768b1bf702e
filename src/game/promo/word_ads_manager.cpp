/*
 * Answers two events: an advert watched to its end brings up the reward popup, and the first
 * screen shown brings up the loading banner. The services arrive through injection by name, and
 * the first frame subscribes to both events. The handlers fetch their service anew on each call
 * and do nothing without it.
 */
#include "game/promo/word_ads_manager.h"

#include "ads/views/reward_ad_popup.h"
#include "game/screens/screen_manager.h"

namespace Vexmoor::Words {

void WordAdsManager::Describe(engine::TypeBuilder<WordAdsManager>& b) {
    b.Inject("IAdsManager", &WordAdsManager::_adsManager);
    b.Inject("IPopupsManager", &WordAdsManager::_popupsManager);
}

void WordAdsManager::OnFirstFrame() {
    if (Ads::IAdsManager* ads = _adsManager.Get()) {
        ads->RewardCompleted.Subscribe(this, [this](PLACE place, const std::string& reward) { OnRewardCompleted(place, reward); });
    }
    ScreenManager::OnShowingScreen().Subscribe(this, [this](const std::string& id) { OnShowingScreen(id); });
}

void WordAdsManager::OnShowingScreen(const std::string&) {
    _screenShowCount += 1;
    if (_screenShowCount != 1) return;
    Ads::IAdsManager* ads = _adsManager.Get();
    if (ads != nullptr && ads->IsBannerReady(PLACE::Loading)) ads->ShowBanner(PLACE::Loading);
}

void WordAdsManager::OnRewardCompleted(PLACE place, const std::string&) {
    UI::IPopupsManager* popups = _popupsManager.Get();
    if (popups == nullptr) return;
    // The place is captured by value, so the popup's set-up does not depend on this handler still
    // running.
    popups->ShowPopupAsync<Ads::RewardAdPopup>(
        POPUP::RewardAdWatched, UI::PopupShow::STACK,
        std::function<void(Ads::RewardAdPopup&)>([place](Ads::RewardAdPopup& popup) { popup.Init(place); }));
}

}  // namespace Vexmoor::Words
