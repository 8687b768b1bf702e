/*
 * Turns a running count of found words into a display, a payment in suns, a sound and a haptic
 * pulse. Initialize looks up the services and animators and starts from zero; IncrementCombo is
 * then called per word and ResetCombo ends the series. Missing services or scene objects are
 * skipped one by one, so the rest of the reaction still happens.
 */
#include "game/combo/combo_words.h"

#include <string>

#include "economy/vip/vip_manager.h"
#include "engine/core/random.h"
#include "engine/haptics/haptics.h"
#include "framework/services/service_locator.h"
#include "game/hud/sun_controller.h"
#include "game/progress/game_progress_service.h"

namespace Glyphweave {

using Vexmoor::CURRENCY;
using Vexmoor::ServiceLocator;

void ComboWords::Describe(engine::TypeBuilder<ComboWords>& b) {
    b.Field("comboCountText", &ComboWords::comboCountText);
    b.Field("comboFlagText", &ComboWords::comboFlagText);
    b.Field("comboContainer", &ComboWords::comboContainer);
    b.Field("comboFlag", &ComboWords::comboFlag);
    b.Field("comboAnimator", &ComboWords::comboAnimator);
    b.Field("comboSunPrizeIcon", &ComboWords::comboSunPrizeIcon);
}

void ComboWords::OnCreated() { vipManager = ServiceLocator::Get<Vexmoor::Vip::VipManager>(true); }

void ComboWords::Initialize() {
    saveService = ServiceLocator::Get<Vexmoor::Saves::ISaveService>();
    currencyManager = ServiceLocator::Get<Vexmoor::Currency::ICurrencyManager>();
    localisationManager = ServiceLocator::Get<Vexmoor::ILocalisationManager>();
    soundService = ServiceLocator::Get<Vexmoor::Audio::ISoundService>();
    if (engine::Object* flag = comboFlag.Get()) flagAnimator = flag->GetComponent<engine::Animator>();
    if (engine::Object* animated = comboAnimator.Get()) comboController = animated->GetComponent<engine::Animator>();
    ResetCombo();
}

// Hiding the objects here is what lets the second word of the next series switch them on again.
void ComboWords::ResetCombo() {
    _comboCount = 0;
    for (engine::Object* shown : {comboContainer.Get(), comboFlag.Get(), comboAnimator.Get()}) {
        if (shown != nullptr) shown->SetActive(false);
    }
}

// The first word only counts. Display and pay run one behind the count: the third word shows 2 and
// pays 2 suns, or 4 to a VIP.
void ComboWords::IncrementCombo() {
    _comboCount += 1;
    if (_comboCount == 1) return;
    if (engine::TextGraphic* text = comboFlagText.Get(); text != nullptr && localisationManager) {
        text->SetText(localisationManager->GetTranslation("ComboFlag_" + std::to_string(engine::Random::Range(1, 16))));
    }
    if (_comboCount == 2) {
        for (engine::Object* shown : {comboContainer.Get(), comboFlag.Get(), comboAnimator.Get()}) {
            if (shown != nullptr) shown->SetActive(true);
        }
    } else if (engine::Animator* flag = flagAnimator.Get()) {
        // From the third word on the flag is already active, so its animation has to be started by
        // hand.
        flag->Play("ComboFlag");
    }
    if (engine::TextGraphic* count = comboCountText.Get()) count->SetText(std::to_string(_comboCount - 1));
    const bool vip = vipManager && vipManager->IsUserVip();
    PaySuns(vip ? 2 * (_comboCount - 1) : _comboCount - 1);
    // The animator gets the full count, one more than the number shown.
    if (engine::Animator* controller = comboController.Get()) controller->SetInteger("combo", _comboCount);
    engine::Haptics::Success();
}

// Expects a positive amount, as the number of flying suns is made from it.
void ComboWords::PaySuns(std::int32_t suns) {
    auto* wallet = currencyManager.Get();
    // Read before the payment, so that the counter can run from the old balance to the new one.
    const std::int32_t before = wallet != nullptr ? wallet->GetCurrency(CURRENCY::Sun) : 0;
    if (SunController* counter = SunController::Instance(); counter != nullptr && comboSunPrizeIcon) {
        // One entry per sun, all starting from the same icon.
        std::vector<engine::RectTransform*> sources(static_cast<std::size_t>(suns), comboSunPrizeIcon.Get());
        counter->AnimateSuns(before, before + suns, sources);
    }
    if (wallet != nullptr) wallet->AddCurrency(CURRENCY::Sun, suns, Vexmoor::REASON::Combo, "", Vexmoor::PLACE::Game);
    // Saved after the wallet was credited, so the new balance is already there.
    if (auto* saves = saveService.Get()) saves->Save(false);
    if (auto* sounds = soundService.Get()) sounds->Play("sun_coin_added");
    if (auto* progress = ServiceLocator::Get<GameProgressService>(true)) progress->EarnedSun += suns;
}

}  // namespace Glyphweave
