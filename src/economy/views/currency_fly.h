#pragma once

#include <string>

#include "base/math.h"
#include "engine/core/object.h"
#include "framework/contracts/currency_manager.h"
#include "ui/widgets/universal_text.h"

namespace Vexmoor::Currency {

/// Animates currency icons: a stream that hops from one point to another, and a reward burst that
/// gathers near a target, rests, flies on to an end point and leaves a sum panel showing "+count".
/// Positions are world positions, times seconds; each call runs on its own and may overlap others.
class CurrencyFly : public engine::Component {
public:
    /// The most icons one reward burst shows.
    static constexpr std::int32_t kMaxRewardIcons = 32;

    void FlyCurrency(CURRENCY currencyType, std::int32_t count, base::Vec3 start, base::Vec3 target, float flyTime);
    /// The icon at "Currency/" followed by the text.
    void FlyCurrency(const std::string& currencyType, std::int32_t count, base::Vec3 start, base::Vec3 target,
                     float flyTime);
    void FlyReward(const CurrencyReward& reward, base::Vec3 start, base::Vec3 startScale, base::Vec3 target,
                   float flyTime);

    void OnFirstFrame() override;
    static void Describe(engine::TypeBuilder<CurrencyFly>& b);

private:
    engine::Routine FlyCurrencyRoutine(std::string address, std::int32_t count, base::Vec3 start, base::Vec3 target,
                                       float flyTime);
    engine::Routine FlyRewardRoutine(CurrencyReward reward, base::Vec3 start, base::Vec3 startScale, base::Vec3 target,
                                     float flyTime);
    /// A new flying object at the start point, or null without a template.
    engine::Object* NewFlyer(base::Vec3 start);
    std::string SmallIconAddress(std::optional<CURRENCY> currency);

    engine::Ref<ICurrencyManager> _currencyManager;
    /// The address of one flying object's template; the icon is placed inside it.
    std::string _currencyFlyTemplate;
    engine::Ref<engine::Object> _currencyFlyContainer;
    engine::Ref<engine::Object> _rewardSum;
    engine::Ref<engine::Object> _rewardSumIconContainer;
    engine::Ref<UI::UniversalText> _rewardSumCountText;
    engine::Ref<engine::Object> _rewardFlyEndPoint;
    engine::ActionList _rewardFlyStartEvent;
    engine::ActionList _rewardFlyAwayEvent;
    engine::ActionList _rewardFlyEndEvent;
};

}  // namespace Vexmoor::Currency
