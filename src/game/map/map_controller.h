#pragma once

#include <cstdint>

#include "engine/core/object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/virtual_scroll_list.h"
#include "framework/audio/sound_service.h"

namespace Glyphweave {

/// Drives the level map: a virtualised list with one node per game level, which scrolls to the
/// player's place whenever the map is shown. Only the nodes in sight exist.
class MapController : public engine::Component, public engine::IBeginDragHandler {
public:
    engine::Ref<Vexmoor::Audio::ISoundService> soundManager;
    engine::Ref<engine::VirtualScrollList> scrollList;
    /// How many leading list items are left empty.
    std::int32_t YShift = 0;

    /// Scrolls to the player's place: the next level to play near the top of the view.
    void OnJumpBtnClicked();
    /// Redraws the shown nodes and scrolls to the player's place; nothing before the first frame.
    void RefreshMap();
    engine::Object* OnGetItemByIndex(engine::VirtualScrollList& list, int index);

    void OnFirstFrame() override;
    void OnEnabled() override { RefreshMap(); }
    void OnBeginDrag(engine::PointerEventData& event) override;
    bool IsInited() const { return _inited; }

    static void Describe(engine::TypeBuilder<MapController>& b);

private:
    bool _inited = false;
};

}  // namespace Glyphweave
