#pragma once

#include <cstdint>
#include <vector>

#include "game/hud/coin_controller.h"

namespace Vexmoor::Bonus {
class TrophyRoadRewardsManager;
}

namespace Glyphweave {

/// The sun counter of the top bar, the suns that fly into it from combos, and the alert that a
/// trophy-road reward is waiting.
class SunController : public Vexmoor::Words::SingletonComponent<SunController> {
public:
    engine::Ref<engine::TextGraphic> sunText;
    engine::Ref<engine::RectTransform> animateTo;
    engine::Ref<engine::RectTransform> animationContainer;
    engine::Ref<engine::RectTransform> sunTemplate;
    engine::Ref<engine::Object> container;
    engine::Ref<engine::Object> alertIcon;
    float animationDuration = 0.6F;
    float delayBetweenSuns = 0.08F;

    void OnFirstFrame() override;
    void SetSunText(std::int32_t suns);
    void AnimateSuns(std::int32_t from, std::int32_t to, const std::vector<engine::RectTransform*>& sources);
    void Hide();
    void Show();

    static void Describe(engine::TypeBuilder<SunController>& b);

private:
    void UpdateAlert();
    engine::Routine ClearAnimating(float seconds);

    engine::Ref<Vexmoor::Currency::ICurrencyManager> _currencyManager;
    engine::Ref<Vexmoor::Bonus::TrophyRoadRewardsManager> _trophyRoadRewardManager;
    engine::Ref<Vexmoor::Audio::ISoundService> _soundManager;
    CurrencyFlight flight;
    bool animating = false;
};

}  // namespace Glyphweave
