/*
 * Hands the popup, widget, screen, effect, behaviour and tutorial types to the engine's type
 * registry, which lets scene data refer to them by name. RegisterScreensTypes is the entry point:
 * it adds its own list, then passes the same registry to the other three functions. The code keeps
 * no state and creates no scene objects. A new type that scene data must name needs its header
 * included here and a line in the function for its group.
 */
#include "ui/register_types.h"

#include "ui/widgets/framework_buttons.h"

#include "engine/core/object.h"
#include "ui/buttons/custom_button.h"
#include "ui/components/activation_behaviours.h"
#include "ui/components/camera_behaviours.h"
#include "ui/components/destroy_behaviours.h"
#include "ui/components/like_editor_camera.h"
#include "ui/components/material_behaviours.h"
#include "ui/components/motion_behaviours.h"
#include "ui/components/scene_loader_behavior.h"
#include "ui/effects/base_fly_ui_element_effect.h"
#include "ui/effects/fly_element_complete_scale_effect.h"
#include "ui/effects/fly_ui_element_linear_effect.h"
#include "ui/pages/pages_scroll_list.h"
#include "ui/screens/screen_service.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup.h"
#include "ui/popups/popup_buttons.h"
#include "ui/popups/popup_overlay.h"
#include "ui/popups/popups_manager.h"
#include "ui/tutorial/tutorial_binder.h"
#include "ui/tutorial/tutorial_blockers.h"
#include "ui/tutorial/tutorial_camera.h"
#include "ui/tutorial/tutorial_manager.h"
#include "ui/tutorial/tutorial_mask.h"
#include "ui/tutorial/tutorial_mediator.h"
#include "ui/tutorial/tutorial_tools.h"
#include "ui/widgets/button_click_listener.h"
#include "ui/widgets/button_click_tracker.h"
#include "ui/widgets/content.h"
#include "ui/widgets/icon_loader.h"
#include "ui/widgets/localized_text.h"
#include "ui/widgets/screen_fitters.h"
#include "ui/widgets/screen_safe_area_container.h"
#include "ui/widgets/universal_text.h"

namespace Vexmoor::UI {

void RegisterScreensTypes(engine::TypeRegistry& types) {
    // The calls pass a type and no name string, so the name that data uses comes from the type
    // itself. Renaming or moving a class can therefore affect data that refers to it.
    types.Register<PopupsManager>();
    types.Register<Popup>();
    types.Register<PopupOverlay>();
    types.Register<MessagePopup>();
    types.Register<ButtonCloseCurrent>();
    types.Register<ButtonOpenPopup>();
    types.Register<ButtonOpenPopupMessage>();
    // Registered in its own right, and also the described base of ButtonShowScreen and
    // ButtonCloseCurrentScreen below, so a change to it reaches those two as well.
    types.Register<ButtonClickListener>();
    types.Register<UniversalText>();
    types.Register<LocalizedText>();
    types.Register<IconLoader>();
    types.Register<Content>();
    types.Register<ScreenSafeAreaContainer>();
    types.Register<AdaptiveSize>();
    types.Register<FitInsideParent>();
    types.Register<CanvasCameraFinder>();
    types.Register<EventSystemDragThresholdNormaliser>();
    types.Register<ButtonSound>();
    types.Register<OpenLinkButton>();
    types.Register<Analytics::ButtonClickTracker>();
    types.Register<ScreenService>();
    // The word game's screen answers to "Screen"; this one to its full name.
    types.RegisterQualified<Screen>();
    // These three are the scene-side triggers for the ScreenService registered above. They reach
    // it through IScreenService and hold no reference to the class.
    types.Register<ShowScreenOnStart>();
    types.Register<ButtonShowScreen>();
    types.Register<ButtonCloseCurrentScreen>();
    types.Register<PagesScrollList>();
    types.Register<Page>();
    types.Register<PagesScrollTabs>();
    types.Register<PagesScrollTabButton>();
    // The first CustomButton is the scope that holds this group of types, the second is a type
    // inside it.
    types.Register<CustomButton::CustomButton>();
    types.Register<CustomButton::CustomToggle>();
    types.Register<CustomButton::CustomIndicatorButton>();
    types.Register<CustomButton::ExtendedCustomButton>();
    types.Register<CustomButton::ButtonIndicator>();
    types.Register<CustomButton::IconValue>();
    // One call to RegisterScreensTypes covers these three groups too. Calling one of them again
    // with the same registry would hand its types over a second time.
    RegisterEffectTypes(types);
    RegisterComponentTypes(types);
    RegisterTutorialTypes(types);
}

// The using directive lasts until the end of this body, so the short names below resolve here
// without reaching the other functions.
void RegisterComponentTypes(engine::TypeRegistry& types) {
    using namespace Vexmoor::Components;
    types.Register<ActiveByPlatform>();
    types.Register<ActiveTargetByTime>();
    types.Register<AnimatedMaterial>();
    types.Register<BoundsHelper>();
    types.Register<Deactivator>();
    types.Register<DestroyByCameraDistance>();
    types.Register<DestroyByTime>();
    types.Register<DontDestroy>();
    types.Register<FitCameraToBounds>();
    types.Register<FollowRotationToTarget>();
    types.Register<FollowTarget>();
    types.Register<GradientQuad>();
    types.Register<InvokeByTime>();
    types.Register<LikeEditorCamera>();
    types.Register<MaterialAnimation>();
    types.Register<MaterialAnimatorHelper>();
    types.Register<ParallaxGyroscope>();
    types.Register<PerspectiveCameraSetup>();
    types.Register<Rotator>();
    types.Register<SceneLoaderBehavior>();
    types.Register<ScreenAdjust>();
    types.Register<TriggerEvent>();
}

void RegisterEffectTypes(engine::TypeRegistry& types) {
    using namespace Vexmoor::Effects::FlyUIElements;
    types.Register<FlyBaseTweenParams>();
    types.Register<FlyLinearEffect>();
    // The leading colons matter. From inside Vexmoor::UI a plain Components would find
    // Vexmoor::Components first, and the lookup would never get to the global namespace where this
    // type lives.
    types.Register<::Components::FlyUIElements::Effects::FlyLinearCurvedEffect>();
    types.Register<FlyFromCircleEffect>();
    types.Register<Game::Effects::FlyCoins::FlyTweenParameters>();
    types.Register<FlyUIElementLinearEffect>();
    // Written out in full because the directive above opens FlyUIElements, while this type sits in
    // FlyCoins beside it. It is a different type from FlyLinearCurvedEffect, despite the similar
    // name.
    types.Register<Vexmoor::Effects::FlyCoins::FlyUIElementLinearCurvedEffect>();
    types.Register<FlyUIElementFromCircleEffect>();
    types.Register<FlyUIElementLinearScaledEffect>();
    types.Register<FlyElementCompleteScaleEffect>();
}

void RegisterTutorialTypes(engine::TypeRegistry& types) {
    using namespace Vexmoor::Tutorial;
    types.Register<TutorialManager>();
    types.Register<TutorialMediator>();
    types.Register<TutorialBinder>();
    types.Register<TutorialButtonBlocker>();
    // The full path is needed here. With the directive above, a plain Components could mean
    // Vexmoor::Components or Vexmoor::Tutorial::Components, and the compiler would reject it as
    // ambiguous.
    types.Register<Vexmoor::Tutorial::Components::TutorialCanvasGroupBlocker>();
    types.Register<Vexmoor::Tutorial::Components::TutorialColliderBlocker>();
    types.Register<Vexmoor::Tutorial::Components::TutorialCustomBlocker>();
    types.Register<Vexmoor::Tutorial::Components::TutorialGraphicBlocker>();
    types.Register<Vexmoor::Tutorial::Components::TutorialPhysicsRaycasterBlocker>();
    types.Register<Vexmoor::Tutorial::Components::TutorialMask>();
    types.Register<Vexmoor::Tutorial::Components::TutorialCamera>();
    types.Register<Cheats::SkipTutorialsCheat>();
    types.Register<Scripts::LoaderCompleteHelper>();
    types.Register<Scripts::TestClicker>();
    types.Register<TutorialExampleGameController>();
}

}  // namespace Vexmoor::UI
