#include "ui/register_types.h"

#include "ui/widgets/framework_buttons.h"

#include "engine/core/object.h"
#include "ui/buttons/custom_button.h"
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
#include "ui/widgets/content.h"
#include "ui/widgets/icon_loader.h"
#include "ui/widgets/localized_text.h"
#include "ui/widgets/screen_fitters.h"
#include "ui/widgets/screen_safe_area_container.h"
#include "ui/widgets/universal_text.h"

namespace Vexmoor::UI {

void RegisterScreensTypes(engine::TypeRegistry& types) {
    types.Register<PopupsManager>();
    types.Register<Popup>();
    types.Register<PopupOverlay>();
    types.Register<MessagePopup>();
    types.Register<ButtonCloseCurrent>();
    types.Register<ButtonOpenPopup>();
    types.Register<ButtonOpenPopupMessage>();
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
    types.Register<ScreenService>();
    // The word game's screen answers to "Screen"; this one to its full name.
    types.RegisterQualified<Screen>();
    types.Register<ShowScreenOnStart>();
    types.Register<ButtonShowScreen>();
    types.Register<ButtonCloseCurrentScreen>();
    types.Register<PagesScrollList>();
    types.Register<Page>();
    types.Register<PagesScrollTabs>();
    types.Register<PagesScrollTabButton>();
    types.Register<CustomButton::CustomButton>();
    types.Register<CustomButton::CustomToggle>();
    types.Register<CustomButton::CustomIndicatorButton>();
    types.Register<CustomButton::ExtendedCustomButton>();
    types.Register<CustomButton::ButtonIndicator>();
    types.Register<CustomButton::IconValue>();
    RegisterTutorialTypes(types);
}

void RegisterTutorialTypes(engine::TypeRegistry& types) {
    using namespace Vexmoor::Tutorial;
    types.Register<TutorialManager>();
    types.Register<TutorialMediator>();
    types.Register<TutorialBinder>();
    types.Register<TutorialButtonBlocker>();
    types.Register<Components::TutorialCanvasGroupBlocker>();
    types.Register<Components::TutorialColliderBlocker>();
    types.Register<Components::TutorialCustomBlocker>();
    types.Register<Components::TutorialGraphicBlocker>();
    types.Register<Components::TutorialPhysicsRaycasterBlocker>();
    types.Register<Components::TutorialMask>();
    types.Register<Components::TutorialCamera>();
    types.Register<Cheats::SkipTutorialsCheat>();
    types.Register<Scripts::LoaderCompleteHelper>();
    types.Register<Scripts::TestClicker>();
    types.Register<TutorialExampleGameController>();
}

}  // namespace Vexmoor::UI
