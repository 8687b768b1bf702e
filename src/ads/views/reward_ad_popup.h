#pragma once

#include "ads/views/advert_buttons.h"
#include "engine/ui/text.h"
#include "ui/popups/popup.h"
#include "ui/widgets/icon_loader.h"

namespace Vexmoor::Ads {

/// Offers a rewarded advert at a placement, or confirms one that paid: the reward's icon and
/// amount, and the button that shows the advert.
class RewardAdPopup : public UI::Popup {
public:
    engine::Ref<engine::Text> RewardCountText;
    engine::Ref<UI::IconLoader> _rewardIconLoader;
    engine::Ref<RewardAdButton> AdButton;

    void Init(PLACE place);
    static void Describe(engine::TypeBuilder<RewardAdPopup>& b);
};

/// Opens the rewarded-advert popup for its placement over whatever is open.
class RewardAdPopupOpenButton : public UI::ButtonClickListener {
public:
    PLACE adsPlaceID = PLACE::Loading;
    void OnButtonClick() override;
    static void Describe(engine::TypeBuilder<RewardAdPopupOpenButton>& b);
};

}  // namespace Vexmoor::Ads
