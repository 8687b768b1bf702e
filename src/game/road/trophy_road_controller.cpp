/*
 * Keeps a scroll list in step with the reward road held by the rewards service. The first frame
 * finds the services, copies the road, gives the list its item count and a callback, and
 * subscribes to VIP and reward events. Later refreshes read the road again, redraw the shown items
 * and, except after a reward is taken, scroll to the player's place.
 */
#include "game/road/trophy_road_controller.h"

#include <algorithm>

#include "framework/services/service_locator.h"
#include "game/road/trophy_road_element_view.h"

namespace Vexmoor::Words {

namespace {
// Units between the view's top and the step after the last one taken.
constexpr float kJumpOffset = 300;
}  // namespace

void TrophyRoadController::Describe(engine::TypeBuilder<TrophyRoadController>& b) {
    b.Field("scrollList", &TrophyRoadController::scrollList);
    b.Action<&TrophyRoadController::RefreshRoad>("RefreshRoad");
    b.Action<&TrophyRoadController::OnJumpBtnClicked>("OnJumpBtnClicked");
}

void TrophyRoadController::OnFirstFrame() {
    if (_inited) return;
    _vipManager = ServiceLocator::Get<Vip::VipManager>();
    _trophyRewardsManager = ServiceLocator::Get<Bonus::TrophyRoadRewardsManager>();
    if (Vip::VipManager* vip = _vipManager.Get()) {
        vip->VipStatusChangedEvent.Subscribe(GetLifetime(), [this](bool isVip) { OnVipStatusChanged(isVip); });
    }
    if (Bonus::TrophyRoadRewardsManager* road = _trophyRewardsManager.Get()) _roadRewards = road->GetRoadRewards();
    if (engine::VirtualScrollList* list = scrollList.Get()) {
        // The list asks for items by index through this callback, so the road is copied first:
        // OnGetItemByIndex checks the index against that copy.
        list->InitializeList(static_cast<int>(_roadRewards.size()),
                             [this](engine::VirtualScrollList& l, int index) { return OnGetItemByIndex(l, index); });
    }
    if (Bonus::TrophyRoadRewardsManager* road = _trophyRewardsManager.Get()) {
        // Taking a reward redraws without a jump, so the list does not move away from the step
        // just collected.
        road->RewardsTaked.Subscribe(GetLifetime(), [this] { RefreshRoadWithoutJump(); });
    }
    // Set last: being enabled also calls RefreshRoad, which must do nothing until the list has
    // been initialised.
    _inited = true;
}

void TrophyRoadController::ReadRoad() {
    Bonus::TrophyRoadRewardsManager* road = _trophyRewardsManager.Get();
    engine::VirtualScrollList* list = scrollList.Get();
    if (road == nullptr || list == nullptr) return;
    const std::size_t before = _roadRewards.size();
    _roadRewards = road->GetRoadRewards();
    // The item count is changed only when the number of steps differs. A new road of equal length
    // keeps the count and is redrawn by RefreshShownItems.
    if (_roadRewards.size() != before) list->SetItemCount(static_cast<int>(_roadRewards.size()));
}

void TrophyRoadController::RefreshRoad() {
    if (!_inited) return;
    RefreshRoadWithoutJump();
    OnJumpBtnClicked();
}

void TrophyRoadController::RefreshRoadWithoutJump() {
    if (!_inited) return;
    ReadRoad();
    if (engine::VirtualScrollList* list = scrollList.Get()) list->RefreshShownItems();
}

void TrophyRoadController::OnVipStatusChanged(bool) { RefreshRoad(); }

void TrophyRoadController::OnJumpBtnClicked() {
    engine::VirtualScrollList* list = scrollList.Get();
    Bonus::TrophyRoadRewardsManager* road = _trophyRewardsManager.Get();
    if (list == nullptr || road == nullptr) return;
    // With step index 4 taken last on a road of 30 steps, min(5, 30) scrolls to item 5.
    const int index = std::min(road->GetLastTakenStepIndex() + 1, static_cast<int>(_roadRewards.size()));
    list->MovePanelToItemIndex(index, kJumpOffset);
}

engine::Object* TrophyRoadController::OnGetItemByIndex(engine::VirtualScrollList& list, int index) {
    if (index < 0 || index >= static_cast<int>(_roadRewards.size())) return nullptr;
    engine::Object* item = list.NewListItem("TrophyRoadElement");
    if (item == nullptr) return nullptr;
    // The item is given its index alone; the view reads the step's data from the service itself.
    if (auto* view = item->GetComponent<TrophyRoadElementView>()) view->Init(index);
    return item;
}

}  // namespace Vexmoor::Words
