/*
 * Checks that scene data can create each listed component by its name. Four register functions
 * first fill one type registry. Then, for each name, a JSON asset with a single component is
 * written to the test's files, instantiated by path, and searched for a component of the
 * registered type. All names share one app, so each object is destroyed and a frame is run before
 * the next name begins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/assets/assets.h"
#include "engine/core/object.h"
#include "engine/records/describe.h"
#include "economy/register_types.h"
#include "framework/register_types.h"
#include "game/register_types.h"
#include "ui/register_types.h"
#include "tests/support/test_app.h"

namespace {

/// Every component this floor offers to scene data, by the name the data uses.
constexpr const char* kComponents[] = {
    "BoosterCounter", "BubbleImage", "BubbleSpawner", "ButtonOpenScreen", "CategoryItemUI", "CircleImage",
    "ClickableListItem", "CloudImage", "CoinController", "ComboWords", "ConnectionSpawner", "DotImage",
    "ExpandableTextList", "ExpandableTextRow", "ExtraWords", "FoundWordTutorialTrigger", "GameBalance",
    "GameManager", "GameProgressService", "HourlyBonusCoinsEffect", "LeafImage", "LetterUI", "LetterWheel",
    "LevelCompletePopup", "LevelPreviewText", "LevelTutorials", "MapController", "MapLevelView",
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

TEST(RegisteredComponents, EachIsMadeFromSceneData) {
    test::TestApp t;
    Vexmoor::RegisterFrameworkTypes(t.app->Types());
    Vexmoor::UI::RegisterScreensTypes(t.app->Types());
    Vexmoor::Currency::RegisterEconomyTypes(t.app->Types());
    Vexmoor::Words::RegisterWordGameTypes(t.app->Types());
    for (const std::string name : kComponents) {
        // An ASSERT below ends the whole test at the first name that fails, leaving the later ones
        // unchecked. The trace puts that name in the message.
        SCOPED_TRACE(name);
        const engine::TypeInfo* type = t.app->Types().Find(name);
        ASSERT_NE(type, nullptr);
        // For Tween this writes assets/Made/Tween.json with one component of type Tween.
        // Instantiate takes the same path without the assets/ folder and the .json ending, so the
        // two strings must change together.
        t.files.Put("assets/Made/" + name + ".json", R"({"components": [{"type": ")" + name + R"("}]})");
        engine::Object* made = engine::Assets::Current().Instantiate("Made/" + name);
        ASSERT_NE(made, nullptr) << ::testing::PrintToString(t.log.Lines(base::LogLevel::Error));
        const auto components = made->Components();
        // Compares the addresses of type records, so a component of another type does not count,
        // not even a derived one. Further components on the object are allowed.
        EXPECT_TRUE(std::any_of(components.begin(), components.end(),
                                [&](const auto& c) { return &c->Type() == type; }));
        engine::Object::Destroy(made);
        t.Step();
    }
}

}  // namespace
