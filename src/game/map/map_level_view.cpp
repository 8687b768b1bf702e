/*
 * Draws one node of the level map and starts its level on a tap. Init derives the level and its
 * lock from the item index and the player's progress, sets icons and position, and raises
 * InitedEvent last, so the lock and number parts read a finished node. Those parts also draw once
 * when created, which covers a node set up before they subscribed. The level index counts from 0
 * here, while progress, rewards and MapGame use numbers from 1.
 */
#include "game/map/map_level_view.h"

#include <string>

#include "framework/constants/constants.h"
#include "framework/services/service_locator.h"
#include "game/levels/level_data.h"
#include "game/map/map_game.h"
#include "game/screens/screen_manager.h"

namespace Glyphweave {

using Vexmoor::ServiceLocator;

namespace {
void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void MapLevelView::Describe(engine::TypeBuilder<MapLevelView>& b) {
    b.Field("LevelObject", &MapLevelView::LevelObject);
    b.Field("PlayerIcon", &MapLevelView::PlayerIcon);
    b.Field("ThemeIcon", &MapLevelView::ThemeIcon);
    b.Field("GiftIcon", &MapLevelView::GiftIcon);
    b.Field("ThemeIconLoader", &MapLevelView::ThemeIconLoader);
    b.Field("XPositionVariants", &MapLevelView::XPositionVariants);
    b.Field("LineVariants", &MapLevelView::LineVariants);
    b.Action<&MapLevelView::OnLevelClicked>("OnLevelClicked");
}

void MapLevelView::OnCreated() {
    _skinsManager = ServiceLocator::Get<Vexmoor::Skins::SkinsManager>();
    _progressRewardManager = ServiceLocator::Get<Vexmoor::Bonus::ProgressRewardsManager>();
    _skinsProgressUnlocker = ServiceLocator::Get<Vexmoor::Skins::SkinsProgressUnlocker>();
}

void MapLevelView::Init(int itemIndex, int yShift) {
    const std::int32_t lastCompleted = LastCompletedLevelNumber();
    // With a shift of 2, items 0 and 1 are gaps and item 2 is level 1, index 0. With 3 levels
    // completed, indices 0 to 2 are behind the player, index 3 is open and holds the player icon,
    // and index 4 onwards is locked.
    _levelIndex = itemIndex - yShift;
    // A gap returns before InitedEvent, so its small parts keep their last state while the object
    // is inactive.
    if (_levelIndex < 0) {
        GetObject().SetActive(false);
        return;
    }
    // Undoes the hiding above when an object that served as a gap is set up again for a level.
    GetObject().SetActive(true);
    _locked = _levelIndex > lastCompleted;
    const std::shared_ptr<LevelData> level = MapGame::Current().Level(_levelIndex + 1);
    SetShown(PlayerIcon, _levelIndex == lastCompleted);
    ShowThemeIcon(level ? level->GameLevelNumber : _levelIndex + 1);
    PlaceOnPath(itemIndex);
    const auto* rewards = _progressRewardManager.Get();
    SetShown(GiftIcon, rewards != nullptr && rewards->getStepState(_levelIndex + 1) ==
                                                 Vexmoor::Bonus::ProgressRewardsManager::STEP_REWARD_STATE::Available);
    InitedEvent.Raise();
}

void MapLevelView::ShowThemeIcon(std::int32_t gameLevelNumber) {
    const auto* unlocker = _skinsProgressUnlocker.Get();
    // A missing unlocker gives the same empty name as a level that unlocks no skin, and either
    // hides the badge.
    const std::string skin = unlocker ? unlocker->GetSkinForStepID(gameLevelNumber) : std::string();
    SetShown(ThemeIcon, !skin.empty());
    if (skin.empty()) return;
    const Vexmoor::Skins::ThemeItem* item = Vexmoor::Skins::SkinsManager::GetSkinItem("MapIcon", 0, skin);
    Vexmoor::UI::IconLoader* loader = ThemeIconLoader.Get();
    if (loader == nullptr) return;
    // A skin without a map icon shows the badge empty rather than another skin's icon.
    if (item == nullptr || item->ResourcePath.empty()) {
        loader->Clear();
        return;
    }
    loader->LoadAsync(item->ResourcePath);
}

// Cycles by item index, so the gaps count too: with 4 positions, item 6 takes position 6 % 4 = 2.
// The index must not be negative, which MapController ensures before it calls Init.
void MapLevelView::PlaceOnPath(int itemIndex) {
    if (engine::Transform* node = LevelObject.Get(); node != nullptr && !XPositionVariants.empty()) {
        base::Vec3 position = node->LocalPosition();
        position.x = XPositionVariants[static_cast<std::size_t>(itemIndex) % XPositionVariants.size()];
        node->SetLocalPosition(position);
    }
    // Leaves before the modulo below, which would divide by zero.
    if (LineVariants.empty()) return;
    const std::size_t shown = static_cast<std::size_t>(itemIndex) % LineVariants.size();
    for (std::size_t i = 0; i < LineVariants.size(); ++i) SetShown(LineVariants[i], i == shown);
}

void MapLevelView::OnLevelClicked() {
    // The lock is the one the last Init worked out; progress is not read again on a tap.
    if (_locked) return;
    const MapGame& game = MapGame::Current();
    // A level that can't start tells the player itself; the board behind would be empty.
    if (!game.StartLevel || !game.StartLevel(_levelIndex + 1)) return;
    if (auto* screens = Vexmoor::Words::ScreenManager::Instance()) screens->Show(Vexmoor::SCREEN::game);
}

void MapLevelViewLocked::Describe(engine::TypeBuilder<MapLevelViewLocked>& b) {
    b.Field("LevelView", &MapLevelViewLocked::LevelView);
    b.Field("LevelLockedElement", &MapLevelViewLocked::LevelLockedElement);
    b.Field("ShowWhenUnlocked", &MapLevelViewLocked::ShowWhenUnlocked);
}

void MapLevelViewLocked::OnCreated() {
    // The callback holds a bare `this`, so the subscription is tied to this part's own lifetime.
    if (MapLevelView* view = LevelView.Get()) view->InitedEvent.Subscribe(GetLifetime(), [this] { UpdateView(); });
    UpdateView();
}

void MapLevelViewLocked::UpdateView() {
    const MapLevelView* view = LevelView.Get();
    if (view == nullptr) return;
    SetShown(LevelLockedElement, ShowWhenUnlocked ? !view->IsLocked() : view->IsLocked());
}

void MapLevelViewNumber::Describe(engine::TypeBuilder<MapLevelViewNumber>& b) {
    b.Field("LevelView", &MapLevelViewNumber::LevelView);
    b.Field("LevelText", &MapLevelViewNumber::LevelText);
}

void MapLevelViewNumber::OnCreated() {
    if (MapLevelView* view = LevelView.Get()) view->InitedEvent.Subscribe(GetLifetime(), [this] { UpdateView(); });
    UpdateView();
}

void MapLevelViewNumber::UpdateView() {
    const MapLevelView* view = LevelView.Get();
    engine::TextGraphic* text = LevelText.Get();
    // Index 4 reads as level 5.
    if (view != nullptr && text != nullptr) text->SetText(std::to_string(view->GetLevel() + 1));
}

}  // namespace Glyphweave
