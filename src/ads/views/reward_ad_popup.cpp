/*
 * Fills the rewarded-advert popup for one placement and opens it from a button. The open button
 * passes its placement to the popups manager inside a callback, which calls Init on the popup.
 * Init then points the popup's own advert button at that placement and shows the first reward.
 */
#include "ads/views/reward_ad_popup.h"

#include "ui/popups/popups_manager.h"

namespace Vexmoor::Ads {

void RewardAdPopup::Describe(engine::TypeBuilder<RewardAdPopup>& b) {
    b.Base<UI::Popup>();
    b.Field("RewardCountText", &RewardAdPopup::RewardCountText);
    b.Field("_rewardIconLoader", &RewardAdPopup::_rewardIconLoader);
    b.Field("AdButton", &RewardAdPopup::AdButton);
    // For the advert button's success list: the offer closes once the advert has paid.
    b.Action<&UI::Popup::Close>("Close");
}

void RewardAdPopup::Init(PLACE place) {
    auto* ads = ServiceLocator::Get<IAdsManager>();
    auto* wallet = ServiceLocator::Get<Currency::ICurrencyManager>();
    if (AdButton) {
        AdButton->Place = place;
        // Writing Place alone changes nothing on screen; UpdateView brings the button's text,
        // timer and visibility in line with it.
        AdButton->UpdateView();
    }
    const auto rewards = ads ? ads->GetAdsPlaceRewardCurrency(place) : std::vector<Currency::CurrencyReward>{};
    if (!rewards.empty() && _rewardIconLoader && wallet != nullptr) {
        _rewardIconLoader->LoadAsync(
            wallet->GetCurrencyIconAddress(ConstantsConvert::StringToCurrency(rewards.front().currencyId), true));
    }
    // The count shows with or without an icon to go beside it.
    const std::int32_t count = rewards.empty() ? 0 : rewards.front().count;
    // With no ads manager or no reward the text is "+ 0"; a first reward of 25 gives "+ 25".
    if (RewardCountText) RewardCountText->SetText("+ " + std::to_string(count));
}

void RewardAdPopupOpenButton::Describe(engine::TypeBuilder<RewardAdPopupOpenButton>& b) {
    b.Base<UI::ButtonClickListener>();
    b.Field("adsPlaceID", &RewardAdPopupOpenButton::adsPlaceID);
}

void RewardAdPopupOpenButton::OnButtonClick() {
    ButtonClickListener::OnButtonClick();
    auto* popups = ServiceLocator::Get<UI::IPopupsManager>();
    if (popups == nullptr) return;
    // Copied so that the callback does not depend on this button, which may be gone by the time
    // the popup opens.
    const PLACE place = adsPlaceID;
    popups->ShowPopupAsync<RewardAdPopup>(POPUP::RewardAd, UI::PopupShow::STACK,
                                          std::function<void(RewardAdPopup&)>([place](RewardAdPopup& popup) { popup.Init(place); }));
}

}  // namespace Vexmoor::Ads
