#pragma once

#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "framework/contracts/ads_manager.h"
#include "ui/popups/popups_manager.h"

namespace Vexmoor::Words {

/// Joins the word game to the advert service: thanks the player with the reward popup after every
/// rewarded advert watched to the end, and asks for the loading banner when the first screen shows.
/// Its services are injected by whoever resolves its object (the start-up loader for its children).
class WordAdsManager : public engine::Component {
public:
    void OnFirstFrame() override;
    void OnRewardCompleted(PLACE place, const std::string& customReward);
    void OnShowingScreen(const std::string& screenId);

    static void Describe(engine::TypeBuilder<WordAdsManager>& b);

private:
    engine::Ref<Ads::IAdsManager> _adsManager;
    engine::Ref<UI::IPopupsManager> _popupsManager;
    std::int32_t _screenShowCount = 0;
};

}  // namespace Vexmoor::Words
