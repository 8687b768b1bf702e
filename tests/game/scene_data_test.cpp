/*
 * Checks through a shared probe that each listed component can be made from scene data. The types
 * are registered in one app, and the probe then gets the test's files and the list of names. One
 * comparison against an empty list covers all the names, so there is no loop or cleanup here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/register_types.h"
#include "framework/register_types.h"
#include "game/register_types.h"
#include "ui/register_types.h"
#include "tests/support/scene_data_probe.h"
#include "tests/support/test_app.h"

namespace {

/// Every component this floor offers to scene data, by the name the data uses.
constexpr const char* kComponents[] = {
    "BoosterCounter", "BubbleImage", "BubbleSpawner", "ButtonOpenScreen", "CategoryItemUI", "CircleImage",
    "ClickableListItem", "CloudImage", "CoinController", "ComboWords", "ConnectionSpawner", "DotImage",
    "ExpandableTextList", "ExpandableTextRow", "ExtraWords", "FoundWordTutorialTrigger", "GameBalance",
    "GameManager", "GameProgressService", "HourlyBonusCoinsEffect", "LeafImage", "LetterUI", "LetterWheel",
    "LevelCataloguePreloader", "LevelCompletePopup", "LevelPreviewText", "LevelTutorials", "MapController", "MapLevelView",
    "MapLevelViewLocked", "MapLevelViewNumber", "ObjectSpawner", "PhaseCircleImage", "PhaseImage",
    "PoolObject", "ProgressBar", "ProgressRing", "RainDropFast", "RainDropSlow", "RecyclableTextList",
    "RoutineStarter", "ScaleToFit", "Screen", "ScreenBackButton", "ScreenManager", "SelectedLetters",
    "SettingsPopup", "SnowFlake", "SoundCurrencyReward", "SoundThemeChanged", "SpawnObject", "StarImage",
    "SunController", "TextListRow", "ToggleSlider", "ToggleSliderHandle", "TrophyRewardActiveView",
    "TrophyRewardCollectedView", "TrophyRoadController", "TrophyRoadElementView",
    "TrophyRoadPanelController", "Tween", "UIAnimation", "UIAnimationBehaviour", "UIComponentBase",
    "UIController", "UILine", "VibrationsSetting", "WordAdsManager", "WordBoardCell", "WordBoardGrid",
    "WordBoardList", "WordGuide", "WordsCheats", "WordsPromoManager", "WorkerBehaviour",
    "Vexmoor.Words.UILine", "Vexmoor.Words.ClickableListItem",
};

TEST(GameTypes, EachComponentIsMadeFromSceneData) {
    test::TestApp t;
    // The probe is not given a registry, so these four calls must come before it. A name from a
    // module left out here would have no type to be made from.
    Vexmoor::RegisterFrameworkTypes(t.app->Types());
    Vexmoor::UI::RegisterScreensTypes(t.app->Types());
    Vexmoor::Currency::RegisterEconomyTypes(t.app->Types());
    Vexmoor::Words::RegisterWordGameTypes(t.app->Types());
    // Comparing with an empty vector, instead of testing for emptiness, makes a failure print what
    // the probe returned. A new component is covered only once its name is added to kComponents.
    EXPECT_EQ(test::NotMadeFromSceneData(t.files, kComponents), std::vector<std::string>{});
}

}  // namespace
