/*
 * Hands the word game's component classes to the engine's type registry, one call per class, in a
 * single pass without branches. Two kinds of call are used: the plain one, and a qualified one for
 * a class whose short name is already used by another class in the list. The includes above supply
 * the full class definitions that the calls name, while the header only declares the registry, so
 * callers need none of them.
 */
#include "game/register_types.h"

#include "engine/records/describe.h"
#include "game/board/word_board_cell.h"
#include "game/board/word_board_grid.h"
#include "game/board/word_board_list.h"
#include "game/effects/object_spawner.h"
#include "game/effects/phase_circle_image.h"
#include "game/effects/phase_image.h"
#include "game/effects/rain_drop_slow.h"
#include "game/effects/spawn_object.h"
#include "game/hints/game_balance.h"
#include "game/levels/level_catalogue_preloader.h"
#include "game/cheats/words_cheats.h"
#include "game/combo/combo_words.h"
#include "game/combo/extra_words.h"
#include "game/hud/coin_controller.h"
#include "game/hud/hud_reactions.h"
#include "game/hud/sun_controller.h"
#include "game/hud/ui_controller.h"
#include "game/play/game_manager.h"
#include "game/popups/level_complete_popup.h"
#include "game/promo/word_ads_manager.h"
#include "game/promo/words_promo_manager.h"
#include "game/kit/object_pool.h"
#include "game/kit/singleton.h"
#include "game/kit/ui_animation.h"
#include "game/kit/ui_component_base.h"
#include "game/kit/worker.h"
#include "game/lists/clickable_list_item.h"
#include "game/lists/text_lists.h"
#include "game/map/category_item_ui.h"
#include "game/map/map_controller.h"
#include "game/map/map_level_view.h"
#include "game/popups/settings_popup.h"
#include "game/progress/game_progress_service.h"
#include "game/road/trophy_road_controller.h"
#include "game/road/trophy_road_element_view.h"
#include "game/road/trophy_road_panel_controller.h"
#include "game/tutorial/level_tutorials.h"
#include "game/tutorial/word_guide.h"
#include "game/screens/button_open_screen.h"
#include "game/screens/screen.h"
#include "game/screens/screen_back_button.h"
#include "game/screens/screen_manager.h"
#include "game/widgets/level_preview_text.h"
#include "game/wheel/letter_wheel.h"
#include "game/wheel/selected_letters.h"
#include "game/widgets/progress_bar.h"
#include "game/widgets/spline/ui_line.h"
#include "game/widgets/toggle_slider.h"
#include "game/widgets/tween.h"
#include "game/widgets/ui_line.h"

namespace Vexmoor::Words {

// The registry belongs to the caller and is only borrowed for the length of the call. To add a
// component, include its header above and add a line here; if its short name is already in the
// list, use the qualified call as the two cases below do.
void RegisterWordGameTypes(engine::TypeRegistry& types) {
    types.Register<PoolObject>();
    types.Register<RoutineStarter>();
    types.Register<WorkerBehaviour>();
    types.Register<Glyphweave::LevelCataloguePreloader>();
    types.Register<UIComponentBase>();
    types.Register<UIAnimationBehaviour>();
    types.Register<UIAnimation>();
    types.Register<Glyphweave::GameBalance>();
    types.Register<Glyphweave::GameProgressService>();
    types.Register<Screen>();
    types.Register<ScreenManager>();
    types.Register<ScreenBackButton>();
    types.Register<Popups::ButtonOpenScreen>();
    types.Register<ToggleSlider>();
    types.Register<ToggleSliderHandle>();
    types.Register<ProgressBar>();
    types.Register<ProgressRing>();
    // Two different classes are called UILine. Inside this namespace the bare name means the other
    // one, so the Glyphweave prefix decides which class gets the short name. Swapping the two
    // calls would make scene data that says "UILine" resolve to the wrong class.
    types.Register<Glyphweave::UILine>();
    // The selection line answers to "UILine" in scene data; this one to its full name.
    types.RegisterQualified<UILine>();
    types.Register<Glyphweave::MapController>();
    types.Register<Glyphweave::MapLevelView>();
    types.Register<Glyphweave::MapLevelViewLocked>();
    types.Register<Glyphweave::MapLevelViewNumber>();
    // The same arrangement as for UILine: the prefix picks the map's row for the short name, and
    // the class without the prefix takes the qualified call. Both must stay registered, since they
    // are separate classes.
    types.Register<Glyphweave::ClickableListItem>();
    // The level map's row answers to "ClickableListItem"; the kit's row to its full name.
    types.RegisterQualified<ClickableListItem>();
    types.Register<TextListRow>();
    types.Register<ExpandableTextRow>();
    types.Register<RecyclableTextList>();
    types.Register<ExpandableTextList>();
    types.Register<Glyphweave::CategoryItemUI>();
    types.Register<TrophyRoadController>();
    // TrophyRoadController looks for this component on the list items it creates, and the two
    // reward views below subscribe to its InitedEvent.
    types.Register<TrophyRoadElementView>();
    // One class serves both reward tracks: its isVip field picks the normal or the VIP track, so
    // there is no separate class to register per track. The same holds for the collected view.
    types.Register<TrophyRewardActiveView>();
    types.Register<TrophyRewardCollectedView>();
    types.Register<TrophyRoadPanelController>();
    types.Register<Glyphweave::LevelPreviewText>();
    types.Register<Glyphweave::ScaleToFit>();
    types.Register<Glyphweave::Tween>();
    types.Register<Glyphweave::SettingsPopup>();
    types.Register<Glyphweave::VibrationsSetting>();
    types.Register<Glyphweave::LetterUI>();
    types.Register<Glyphweave::LetterWheel>();
    types.Register<Glyphweave::SelectedLetters>();
    types.Register<Glyphweave::WordBoardCell>();
    types.Register<Glyphweave::WordBoardGrid>();
    types.Register<Glyphweave::GameManager>();
    types.Register<Glyphweave::ComboWords>();
    types.Register<Glyphweave::ExtraWords>();
    types.Register<Glyphweave::CoinController>();
    types.Register<Glyphweave::SunController>();
    types.Register<Glyphweave::UIController>();
    types.Register<Glyphweave::HourlyBonusCoinsEffect>();
    types.Register<BoosterCounter>();
    types.Register<SoundCurrencyReward>();
    types.Register<SoundThemeChanged>();
    types.Register<Glyphweave::LevelCompletePopup>();
    // This component describes no fields and finds its services through the service locator,
    // whereas WordAdsManager below describes two injected ones.
    types.Register<WordsPromoManager>();
    types.Register<WordAdsManager>();
    types.Register<WordsCheats>();
    types.Register<Glyphweave::LevelTutorials>();
    types.Register<Glyphweave::FoundWordTutorialTrigger>();
    types.Register<Glyphweave::WordGuide>();
    types.Register<Glyphweave::WordBoardList>();
    types.Register<ObjectSpawner>();
    types.Register<BubbleSpawner>();
    types.Register<ConnectionSpawner>();
    types.Register<SpawnObject>();
    types.Register<BubbleImage>();
    types.Register<CircleImage>();
    types.Register<CloudImage>();
    types.Register<DotImage>();
    types.Register<LeafImage>();
    types.Register<RainDropFast>();
    types.Register<RainDropSlow>();
    types.Register<SnowFlake>();
    types.Register<StarImage>();
    types.Register<PhaseCircleImage>();
    types.Register<PhaseImage>();
}

}  // namespace Vexmoor::Words
