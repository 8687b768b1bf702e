#pragma once

#include <cstdint>
#include <optional>

#include "economy/trophy/trophy_road_rewards_manager.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "framework/contracts/currency_manager.h"

namespace Vexmoor::Words {

/// The panel above the trophy road: the sun balance, and the time left in the season, counted down
/// every second of scaled time.
class TrophyRoadPanelController : public engine::Component {
public:
    engine::Ref<engine::TextGraphic> sunText;
    engine::Ref<engine::TextGraphic> timerText;

    void SetSunText(std::int32_t suns);
    /// Days, the letter d, then hh:mm:ss, as 12d05:03:09; the text stays once the season is over.
    void UpdateSeasonEndTime();
    void OnBalanceChanged(std::optional<CURRENCY> currency, std::int32_t balance);

    void OnFirstFrame() override;
    void OnFrame() override;
    static void Describe(engine::TypeBuilder<TrophyRoadPanelController>& b);

private:
    engine::Ref<Currency::ICurrencyManager> _currencyManager;
    engine::Ref<Bonus::TrophyRoadRewardsManager> _trophyRewardsManager;
    float elapsed = 0;  // scaled seconds since the timer was last drawn
};

}  // namespace Vexmoor::Words
