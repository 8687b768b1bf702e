#include <gtest/gtest.h>

#include "tests/support/scene_data_probe.h"
#include "tests/ui/ui_app.h"

namespace {

TEST(UiTypes, EveryPopupScreenAndWidgetComponentIsMadeFromSceneData) {
    uitest::UiApp ui;
    static constexpr const char* kComponents[] = {
        "PopupsManager", "Popup", "PopupOverlay", "MessagePopup", "ButtonOpenPopup", "ButtonOpenPopupMessage",
        "ButtonCloseCurrent", "IconLoader", "IconValue", "LocalizedText", "UniversalText", "ButtonClickListener",
        "ButtonSound", "OpenLinkButton", "AdaptiveSize", "CanvasCameraFinder", "ScreenSafeAreaContainer",
        "EventSystemDragThresholdNormaliser", "ScreenService", "Vexmoor.UI.Screen", "ButtonShowScreen",
        "ButtonCloseCurrentScreen", "ShowScreenOnStart", "PagesScrollList", "Page", "PagesScrollTabs",
        "PagesScrollTabButton", "Content", "CustomButton", "ExtendedCustomButton", "CustomToggle",
        "CustomIndicatorButton", "ButtonIndicator"};
    EXPECT_EQ(test::NotMadeFromSceneData(ui.t.files, kComponents), std::vector<std::string>{});
}

}  // namespace
