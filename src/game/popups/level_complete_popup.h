#pragma once

#include <cstdint>
#include <functional>

#include "base/event.h"
#include "engine/core/routine.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/contracts/currency_manager.h"
#include "framework/localisation/localisation_manager.h"
#include "ui/popups/popup.h"

namespace Glyphweave {

/// The popup after a completed level: names it, counts up the suns it earned, fills the sun bar
/// toward the next trophy-road step and the level bar toward the next progress reward, pays that
/// reward on a first completion, and leads on to the next level or back.
class LevelCompletePopup : public Vexmoor::UI::Popup {
public:
    engine::Ref<engine::TextGraphic> levelText;
    engine::Ref<engine::TextGraphic> levelProgressRewardText;
    engine::Ref<engine::TextGraphic> nextLevelButtonText;
    engine::Ref<engine::TextGraphic> gamePointsText;
    engine::Ref<engine::TextGraphic> sunshineProgressRewardText;
    engine::Ref<engine::Slider> levelProgressSlider;
    engine::Ref<engine::Slider> sunshineProgressSlider;
    engine::Ref<engine::RectTransform> levelCoinPrizeIcon;

    /// Raised by the back button.
    static base::Event<>& BackClicked();

    void Show(const Vexmoor::UI::PopupParams& data) override;
    void OnPlayNextClicked();
    void OnBackClicked();

    static void Describe(engine::TypeBuilder<LevelCompletePopup>& b);

private:
    struct Counts {
        std::int32_t earnedSuns = 0;
        float levelFrom = 0, levelTo = 0;
        std::int32_t rewardCoins = 0, coinsFrom = 0, coinsTo = 0;
        float sunFrom = 0, sunTo = 0;
    };

    void FillSunBar(Counts& counts);
    std::string SunshineText(std::int32_t suns, std::int32_t step) const;
    void FillLevelBar(std::int32_t level, bool replay, Counts& counts);
    engine::Routine Animate(Counts counts);
    engine::Routine Phase(std::function<void(float)> apply);
    void StopAnimation();
    std::string Translate(const std::string& key) const;
    void Play(const char* sound) const;

    engine::Ref<Vexmoor::Currency::ICurrencyManager> currencyManager;
    engine::Ref<Vexmoor::ILocalisationManager> localisationManager;
    engine::RoutineHandle animationEnumerator;
};

}  // namespace Glyphweave
