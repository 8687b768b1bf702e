/*
 * Feeds the virtual list with map nodes and keeps the view at the player's place. The first frame
 * gives the list its item count and a callback that builds nodes on demand; later, RefreshMap
 * redraws and jumps again. `_inited` keeps RefreshMap idle until that first set-up has run.
 */
#include "game/map/map_controller.h"

#include <algorithm>

#include "framework/services/service_locator.h"
#include "game/map/map_game.h"
#include "game/map/map_level_view.h"

namespace Glyphweave {

namespace {
// Units between the view's top and the item after the next level to play, whose node shows above it.
constexpr float kJumpOffset = 500;
}  // namespace

void MapController::Describe(engine::TypeBuilder<MapController>& b) {
    b.Field("scrollList", &MapController::scrollList);
    b.Field("YShift", &MapController::YShift);
    b.Action<&MapController::RefreshMap>("RefreshMap");
    b.Action<&MapController::OnJumpBtnClicked>("OnJumpBtnClicked");
}

void MapController::OnFirstFrame() {
    soundManager = Vexmoor::ServiceLocator::Get<Vexmoor::Audio::ISoundService>();
    if (_inited) return;
    if (engine::VirtualScrollList* list = scrollList.Get()) {
        // MapGame's answers must be connected by now: without them the item count taken here is 0.
        list->InitializeList(MapGame::Current().LevelsCount(),
                             [this](engine::VirtualScrollList& l, int index) { return OnGetItemByIndex(l, index); });
    }
    OnJumpBtnClicked();
    _inited = true;
}

void MapController::RefreshMap() {
    if (!_inited) return;
    if (engine::VirtualScrollList* list = scrollList.Get()) list->RefreshShownItems();
    OnJumpBtnClicked();
}

void MapController::OnJumpBtnClicked() {
    engine::VirtualScrollList* list = scrollList.Get();
    if (list == nullptr) return;
    // Items count from 0: with level 7 completed and no shift, level 8 is item 7 and the target is
    // item 8.
    const std::int32_t index = std::min(LastCompletedLevelNumber() + 1, MapGame::Current().LevelsCount());
    list->MovePanelToItemIndex(index, kJumpOffset);
}

// The index counts list items, not levels; it is passed on raw because the node subtracts `YShift`
// itself.
engine::Object* MapController::OnGetItemByIndex(engine::VirtualScrollList& list, int index) {
    if (index < 0 || index >= MapGame::Current().LevelsCount()) return nullptr;
    engine::Object* item = list.NewListItem("MapElement");
    if (item == nullptr) return nullptr;
    if (auto* view = item->GetComponent<MapLevelView>()) view->Init(index, YShift);
    return item;
}

void MapController::OnBeginDrag(engine::PointerEventData&) {
    if (Vexmoor::Audio::ISoundService* sounds = soundManager.Get()) sounds->Play("map_sweep");
}

}  // namespace Glyphweave
