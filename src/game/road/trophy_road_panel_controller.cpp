/*
 * Keeps two labels current: the sun balance, pushed by the currency manager's change event, and
 * the season countdown, pulled from the rewards manager. The first frame fetches both services,
 * subscribes, and fills the labels once, because the event reports later changes and the frame
 * timer first fires a second on. The countdown is recomputed from the clock at every redraw, so
 * the accumulated frame time decides when to draw and never what is shown.
 */
#include "game/road/trophy_road_panel_controller.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "economy/local_clock.h"
#include "economy/time_text.h"
#include "engine/core/time.h"
#include "framework/services/service_locator.h"

namespace Vexmoor::Words {

void TrophyRoadPanelController::Describe(engine::TypeBuilder<TrophyRoadPanelController>& b) {
    b.Field("sunText", &TrophyRoadPanelController::sunText);
    b.Field("timerText", &TrophyRoadPanelController::timerText);
}

void TrophyRoadPanelController::OnFirstFrame() {
    _trophyRewardsManager = ServiceLocator::Get<Bonus::TrophyRoadRewardsManager>();
    _currencyManager = ServiceLocator::Get<Currency::ICurrencyManager>();
    Currency::ICurrencyManager* wallet = _currencyManager.Get();
    if (wallet != nullptr) {
        wallet->BalanceChanged.Subscribe(GetLifetime(), [this](std::optional<CURRENCY> currency, std::int32_t balance) {
            OnBalanceChanged(currency, balance);
        });
        SetSunText(wallet->GetCurrency(CURRENCY::Sun));
    }
    UpdateSeasonEndTime();
}

void TrophyRoadPanelController::OnFrame() {
    elapsed += static_cast<float>(engine::Time::DeltaTime());
    if (elapsed < 1) return;
    // Keeps the fraction, so redraws do not drift: 1.25 becomes 0.25. A long frame that brings it
    // to 3.4 causes one redraw and leaves 0.4.
    elapsed = std::fmod(elapsed, 1.0f);
    UpdateSeasonEndTime();
}

void TrophyRoadPanelController::UpdateSeasonEndTime() {
    const Bonus::TrophyRoadRewardsManager* road = _trophyRewardsManager.Get();
    engine::TextGraphic* text = timerText.Get();
    if (road == nullptr || text == nullptr) return;
    const base::TimeSpan left = road->GetSeasonEndTime() - LocalNow();
    if (left <= base::TimeSpan()) return;
    text->SetText(fmt::format("{}d{}", left.Days(), DayPartText(left)));
}

void TrophyRoadPanelController::OnBalanceChanged(std::optional<CURRENCY> currency, std::int32_t balance) {
    // An empty currency compares unequal to Sun, so such a notice leaves the label alone.
    if (currency == CURRENCY::Sun) SetSunText(balance);
}

void TrophyRoadPanelController::SetSunText(std::int32_t suns) {
    if (engine::TextGraphic* text = sunText.Get()) text->SetText(std::to_string(suns));
}

}  // namespace Vexmoor::Words
