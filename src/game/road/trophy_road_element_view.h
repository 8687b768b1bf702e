#pragma once

#include <cstdint>
#include <optional>

#include "base/event.h"
#include "economy/trophy/trophy_road_rewards_manager.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "framework/audio/sound_service.h"
#include "framework/contracts/currency_manager.h"
#include "ui/widgets/icon_loader.h"

namespace Vexmoor::Words {

/// One step of the trophy road: the suns it needs, the filler that climbs towards it, and a glow
/// while its normal reward can be collected. Its two reward views redraw when it is set up.
class TrophyRoadElementView : public engine::Component {
public:
    using STEP_REWARD_STATE = Bonus::TrophyRoadRewardsManager::STEP_REWARD_STATE;

    /// The vertical bar that leads to this step.
    engine::Ref<engine::RectTransform> Filler;
    engine::Ref<engine::Object> BigSunIcon;
    engine::Ref<engine::Object> GlowSelector;
    engine::Ref<engine::TextGraphic> TrophyCountText;

    /// Raised after each set-up.
    base::Event<> InitedEvent;

    void Init(int index);
    void OnNormalClicked();
    void OnVipClicked();
    void TakeStepRewardNormal();
    void TakeStepRewardVip();

    std::int32_t GetLevel() const { return _levelIndex; }
    const Bonus::TrophyRewards& GetRewards() const { return _trophyRewards; }
    std::int32_t GetRewardIndex() const { return _trophyRewards.StepId; }
    Bonus::TrophyRoadRewardsManager* GetTrophyRoadManager() const { return TrophyRoadRewardManager.Get(); }
    /// The state of this step on one track; None without the service.
    STEP_REWARD_STATE StepState(bool vipTrack) const;

    void OnCreated() override;
    static void Describe(engine::TypeBuilder<TrophyRoadElementView>& b);

private:
    void SizeFiller(Bonus::TrophyRoadRewardsManager& road, STEP_REWARD_STATE state);
    void Collect(bool vipTrack);

    engine::Ref<Bonus::TrophyRoadRewardsManager> TrophyRoadRewardManager;
    engine::Ref<Currency::ICurrencyManager> _currencyManager;
    engine::Ref<Audio::ISoundService> soundManager;
    /// The filler's full height, from the filler the first time it is sized.
    std::optional<float> _defaultProgressBarHeight;
    std::int32_t _levelIndex = 0;
    Bonus::TrophyRewards _trophyRewards;
};

/// One track's reward in a step while it is not collected yet: its icon and count, the collect
/// button and glow once it can be collected, and a lock on the VIP track of a player who is not VIP.
class TrophyRewardActiveView : public engine::Component {
public:
    engine::Ref<TrophyRoadElementView> trophyRoadElementView;
    engine::Ref<engine::Object> collectGlow;
    engine::Ref<engine::Object> collectButton;
    engine::Ref<UI::IconLoader> _iconLoader;
    engine::Ref<engine::Object> lockIcon;  // optional
    engine::Ref<engine::TextGraphic> countText;
    engine::Ref<engine::Object> container;
    bool isVip = false;

    void UpdateView();
    void OnCreated() override;
    static void Describe(engine::TypeBuilder<TrophyRewardActiveView>& b);

private:
    engine::Ref<Currency::ICurrencyManager> _currencyManager;
};

/// One track's reward in a step once it has been collected.
class TrophyRewardCollectedView : public engine::Component {
public:
    engine::Ref<TrophyRoadElementView> trophyRoadElementView;
    engine::Ref<UI::IconLoader> _iconLoader;
    engine::Ref<engine::TextGraphic> countText;
    engine::Ref<engine::Object> container;
    bool isVip = false;

    void UpdateView();
    void OnCreated() override;
    static void Describe(engine::TypeBuilder<TrophyRewardCollectedView>& b);

private:
    engine::Ref<Currency::ICurrencyManager> _currencyManager;
};

}  // namespace Vexmoor::Words
