#pragma once

#include <vector>

#include "economy/trophy/trophy_road_rewards_manager.h"
#include "economy/vip/vip_manager.h"
#include "engine/core/object.h"
#include "engine/ui/virtual_scroll_list.h"

namespace Vexmoor::Words {

/// Drives the trophy road: a virtualised list with one item per step of the current month's road,
/// redrawn whenever the road is shown, the VIP status changes or a reward is taken.
class TrophyRoadController : public engine::Component {
public:
    engine::Ref<engine::VirtualScrollList> scrollList;

    /// Scrolls so that the step after the last one taken sits near the top of the view.
    void OnJumpBtnClicked();
    /// Redraws the shown steps and scrolls to the player's place; nothing before the first frame.
    void RefreshRoad();
    void RefreshRoadWithoutJump();
    void OnVipStatusChanged(bool isVip);
    engine::Object* OnGetItemByIndex(engine::VirtualScrollList& list, int index);

    void OnFirstFrame() override;
    void OnEnabled() override { RefreshRoad(); }
    bool IsInited() const { return _inited; }

    static void Describe(engine::TypeBuilder<TrophyRoadController>& b);

private:
    /// A new month brings a new road, which may have another number of steps.
    void ReadRoad();

    engine::Ref<Bonus::TrophyRoadRewardsManager> _trophyRewardsManager;
    engine::Ref<Vip::VipManager> _vipManager;
    bool _inited = false;
    std::vector<Bonus::TrophyRewards> _roadRewards;
};

}  // namespace Vexmoor::Words
