#pragma once

#include <cstdint>

#include "engine/animation/animator.h"
#include "engine/ui/text.h"
#include "framework/audio/sound_service.h"
#include "framework/contracts/currency_manager.h"
#include "framework/localisation/localisation_manager.h"
#include "framework/saves/save_interfaces.h"

namespace Vexmoor::Vip {
class VipManager;
}

namespace Glyphweave {

/// Counts the words found in a row: from the second word of a series on it shows the combo flag
/// with a word of praise and pays suns, twice as many for a VIP player.
class ComboWords : public engine::Component {
public:
    engine::Ref<engine::TextGraphic> comboCountText;
    engine::Ref<engine::TextGraphic> comboFlagText;
    engine::Ref<engine::Object> comboContainer;
    engine::Ref<engine::Object> comboFlag;
    engine::Ref<engine::Object> comboAnimator;
    /// Where the flying suns start.
    engine::Ref<engine::RectTransform> comboSunPrizeIcon;

    void OnCreated() override;
    void Initialize();
    void ResetCombo();
    void IncrementCombo();

    static void Describe(engine::TypeBuilder<ComboWords>& b);

private:
    void PaySuns(std::int32_t suns);

    engine::Ref<Vexmoor::Vip::VipManager> vipManager;
    engine::Ref<Vexmoor::Saves::ISaveService> saveService;
    engine::Ref<Vexmoor::Currency::ICurrencyManager> currencyManager;
    engine::Ref<Vexmoor::ILocalisationManager> localisationManager;
    engine::Ref<Vexmoor::Audio::ISoundService> soundService;
    engine::Ref<engine::Animator> flagAnimator;
    engine::Ref<engine::Animator> comboController;
    std::int32_t _comboCount = 0;
};

}  // namespace Glyphweave
