/*
 * Shows the sun balance, flies suns into the counter and lights an alert when a trophy road reward
 * is available. Wallet changes write the counter directly unless the animating flag is up.
 * AnimateSuns raises that flag and gives the flight a callback that writes each step, while a
 * timed routine lowers the flag again.
 */
#include "game/hud/sun_controller.h"

#include <string>

#include "economy/trophy/trophy_road_rewards_manager.h"
#include "framework/services/service_locator.h"

namespace Glyphweave {

using Vexmoor::CURRENCY;
using Vexmoor::Bonus::TrophyRoadRewardsManager;

void SunController::Describe(engine::TypeBuilder<SunController>& b) {
    b.Field("sunText", &SunController::sunText);
    b.Field("animateTo", &SunController::animateTo);
    b.Field("animationContainer", &SunController::animationContainer);
    b.Field("sunTemplate", &SunController::sunTemplate);
    b.Field("container", &SunController::container);
    b.Field("alertIcon", &SunController::alertIcon);
    b.Field("animationDuration", &SunController::animationDuration);
    b.Field("delayBetweenSuns", &SunController::delayBetweenSuns);
    b.Inject("ICurrencyManager", &SunController::_currencyManager);
    b.Inject("TrophyRoadRewardsManager", &SunController::_trophyRoadRewardManager);
    b.Inject("ISoundService", &SunController::_soundManager);
    b.Action<&SunController::Hide>("Hide");
    b.Action<&SunController::Show>("Show");
}

void SunController::OnFirstFrame() {
    // Fills the injected references that the rest of the method reads; one that is still null has
    // its subscription skipped.
    Vexmoor::ServiceLocator::ResolveServicesInComponent(*this, true);
    flight.Initialize({animateTo.Get(), animationContainer.Get(), sunTemplate.Get(), animationDuration, delayBetweenSuns});
    if (auto* wallet = _currencyManager.Get()) {
        wallet->BalanceChanged.Subscribe(this, [this](std::optional<CURRENCY> currency, std::int32_t balance) {
            // While suns fly, the landing suns step the counter.
            if (currency == CURRENCY::Sun && !animating) SetSunText(balance);
        });
        SetSunText(wallet->GetCurrency(CURRENCY::Sun));
    }
    if (TrophyRoadRewardsManager* road = _trophyRoadRewardManager.Get()) {
        road->RewardsTaked.Subscribe(this, [this] { UpdateAlert(); });
    }
    UpdateAlert();
}

void SunController::UpdateAlert() {
    engine::Object* alert = alertIcon.Get();
    if (alert == nullptr) return;
    TrophyRoadRewardsManager* road = _trophyRoadRewardManager.Get();
    auto* wallet = _currencyManager.Get();
    // Without the road or the wallet no step can be judged, so the alert is hidden.
    if (road == nullptr || wallet == nullptr) {
        alert->SetActive(false);
        return;
    }
    // The alert hangs on the step the road returns for the present sun balance.
    const auto previous = road->getPreviousStepRewards(wallet->GetCurrency(CURRENCY::Sun));
    alert->SetActive(road->getStepState(previous.StepId, false) == TrophyRoadRewardsManager::STEP_REWARD_STATE::Available);
}

void SunController::SetSunText(std::int32_t suns) {
    if (engine::TextGraphic* text = sunText.Get()) text->SetText(std::to_string(suns));
}

void SunController::AnimateSuns(std::int32_t from, std::int32_t to, const std::vector<engine::RectTransform*>& sources) {
    // Raised before the flight starts, so that a balance notice can't put the counter ahead of the
    // landing suns.
    animating = true;
    // The wait covers the last landing, at animationDuration + delayBetweenSuns * (count - 1).
    // With 0.6 and 0.06, five suns have landed by 0.84 seconds and the flag drops at 3.3.
    StartRoutine(ClearAnimating((delayBetweenSuns + animationDuration) * static_cast<float>(sources.size())));
    if (auto* sounds = _soundManager.Get()) sounds->Play("coins-awarded");
    flight.Fly(*this, from, to, sources, [this, to](std::int32_t value) {
        // The last sun brings the counter to the balance, which the counter ignores while suns fly.
        auto* wallet = _currencyManager.Get();
        // Counting from 20 to 25 with 27 in the wallet at the last landing, the counter ends on
        // 27; without a wallet it ends on 25.
        SetSunText(value == to && wallet != nullptr ? wallet->GetCurrency(CURRENCY::Sun) : value);
    });
}

engine::Routine SunController::ClearAnimating(float seconds) {
    auto wait = engine::WaitSeconds{seconds};
    co_await wait;
    animating = false;
}

void SunController::Hide() {
    if (engine::Object* shown = container.Get()) shown->SetActive(false);
}

void SunController::Show() {
    if (engine::Object* shown = container.Get()) shown->SetActive(true);
}

}  // namespace Glyphweave
