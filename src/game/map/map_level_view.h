#pragma once

#include <cstdint>
#include <vector>

#include "base/event.h"
#include "economy/progress/progress_rewards_manager.h"
#include "economy/skins/skins_manager.h"
#include "economy/skins/skins_progress_unlocker.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "ui/widgets/icon_loader.h"

namespace Glyphweave {

/// One node of the level map: its place on the winding path, whether it is open, where the player
/// stands, the skin its level unlocks and a progress reward waiting there. A tap on an open node
/// starts its level.
class MapLevelView : public engine::Component {
public:
    engine::Ref<engine::Transform> LevelObject;
    engine::Ref<engine::Object> PlayerIcon;
    engine::Ref<engine::Object> ThemeIcon;
    engine::Ref<engine::Object> GiftIcon;
    engine::Ref<Vexmoor::UI::IconLoader> ThemeIconLoader;
    /// Local x positions cycled along the path, in canvas units.
    std::vector<float> XPositionVariants;
    /// Path segments cycled along the path; one is shown per node.
    std::vector<engine::Ref<engine::Object>> LineVariants;

    /// Raised after each set-up; the node's small parts redraw then.
    base::Event<> InitedEvent;

    /// Sets the node up for a list item; the first `yShift` items are empty gaps.
    void Init(int itemIndex, int yShift);
    void OnLevelClicked();

    std::int32_t GetLevel() const { return _levelIndex; }
    bool IsLocked() const { return _locked; }

    void OnCreated() override;
    static void Describe(engine::TypeBuilder<MapLevelView>& b);

private:
    void ShowThemeIcon(std::int32_t gameLevelNumber);
    void PlaceOnPath(int itemIndex);

    engine::Ref<Vexmoor::Skins::SkinsManager> _skinsManager;
    engine::Ref<Vexmoor::Bonus::ProgressRewardsManager> _progressRewardManager;
    engine::Ref<Vexmoor::Skins::SkinsProgressUnlocker> _skinsProgressUnlocker;
    std::int32_t _levelIndex = 0;  // the level number − 1
    bool _locked = false;
};

/// Shows a part of a node while the node is locked, or, with `ShowWhenUnlocked`, while it is open.
class MapLevelViewLocked : public engine::Component {
public:
    engine::Ref<MapLevelView> LevelView;
    engine::Ref<engine::Object> LevelLockedElement;
    bool ShowWhenUnlocked = false;

    void UpdateView();
    void OnCreated() override;
    static void Describe(engine::TypeBuilder<MapLevelViewLocked>& b);
};

/// Shows a node's level number.
class MapLevelViewNumber : public engine::Component {
public:
    engine::Ref<MapLevelView> LevelView;
    engine::Ref<engine::TextGraphic> LevelText;

    void UpdateView();
    void OnCreated() override;
    static void Describe(engine::TypeBuilder<MapLevelViewNumber>& b);
};

}  // namespace Glyphweave
