/*
 * Checks that the listed component names can all be made from scene data, by handing them with the
 * UI application's files to a shared probe that returns the ones that failed.
 */
#include <gtest/gtest.h>

#include "tests/support/scene_data_probe.h"
#include "tests/ui/ui_app.h"

namespace {

TEST(UiTypes, EveryPopupScreenWidgetTutorialAndEffectComponentIsMadeFromSceneData) {
    uitest::UiApp ui;
    // These are the strings scene data gives as a component's type, so they must match the
    // registered names exactly, including the one entry written with its namespace. Renaming a
    // registered type breaks this test, while a newly registered one is not covered until it is
    // added here.
    static constexpr const char* kComponents[] = {
        "PopupsManager", "Popup", "PopupOverlay", "MessagePopup", "ButtonOpenPopup", "ButtonOpenPopupMessage",
        "ButtonCloseCurrent", "IconLoader", "IconValue", "LocalizedText", "UniversalText", "ButtonClickListener",
        "ButtonSound", "OpenLinkButton", "ButtonClickTracker", "AdaptiveSize", "CanvasCameraFinder", "ScreenSafeAreaContainer",
        "EventSystemDragThresholdNormaliser", "ScreenService", "Vexmoor.UI.Screen", "ButtonShowScreen",
        "ButtonCloseCurrentScreen", "ShowScreenOnStart", "PagesScrollList", "Page", "PagesScrollTabs",
        "PagesScrollTabButton", "Content", "CustomButton", "ExtendedCustomButton", "CustomToggle",
        "CustomIndicatorButton", "ButtonIndicator", "TutorialManager", "TutorialMediator", "TutorialBinder",
        "TutorialMask", "TutorialCamera", "TutorialButtonBlocker", "TutorialCanvasGroupBlocker",
        "TutorialColliderBlocker", "TutorialCustomBlocker", "TutorialGraphicBlocker",
        "TutorialPhysicsRaycasterBlocker", "SkipTutorialsCheat", "LoaderCompleteHelper", "TestClicker",
        "TutorialExampleGameController", "FlyLinearEffect", "FlyLinearCurvedEffect", "FlyFromCircleEffect",
        "FlyUIElementLinearEffect", "FlyUIElementLinearCurvedEffect", "FlyUIElementFromCircleEffect",
        "FlyUIElementLinearScaledEffect", "FlyElementCompleteScaleEffect", "ActiveByPlatform", "ActiveTargetByTime",
        "AnimatedMaterial", "BoundsHelper", "Deactivator", "DestroyByCameraDistance", "DestroyByTime",
        "DontDestroy", "FitCameraToBounds", "FollowRotationToTarget", "FollowTarget", "GradientQuad",
        "InvokeByTime", "LikeEditorCamera", "MaterialAnimation", "MaterialAnimatorHelper", "ParallaxGyroscope",
        "PerspectiveCameraSetup", "Rotator", "SceneLoaderBehavior", "ScreenAdjust", "TriggerEvent",
    };
    // Comparing with an empty list, instead of testing for emptiness, makes a failure print the
    // names that could not be made.
    EXPECT_EQ(test::NotMadeFromSceneData(ui.t.files, kComponents), std::vector<std::string>{});
}

}  // namespace
