#pragma once

#include <string>

#include "economy/bonus/hourly_bonus_manager.h"
#include "framework/localisation/localisation_manager.h"
#include "ui/widgets/button_click_listener.h"
#include "ui/widgets/universal_text.h"

namespace Vexmoor::Bonus {

/// The hourly bonus's button: a countdown while the player must wait, a collect state when the
/// bonus can be taken, and the take on a click.
class HourlyBonusTakeButton : public UI::ButtonClickListener {
public:
    PLACE placement = PLACE::Main;
    engine::Ref<engine::Object> TimerObject;
    engine::Ref<UI::UniversalText> Timer;
    engine::Ref<engine::Object> CollectObject;
    engine::Ref<UI::UniversalText> BonusValue;
    /// Scene-bound callbacks, run when the bonus has been taken.
    engine::ActionList BonusTaken;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFirstFrame() override;
    void OnButtonClick() override;

    static void Describe(engine::TypeBuilder<HourlyBonusTakeButton>& b);

private:
    void Show(base::TimeSpan span);

    engine::Ref<HourlyBonusManager> _hourlyBonusManager;
    engine::Ref<ILocalisationManager> _localisationManager;
    std::string _bakedCurrencyLocalised;
};

}  // namespace Vexmoor::Bonus
