/*
 * Passes the authored link to the platform's share sheet, then sends the "vx_share_checkout"
 * event.
 */
#include "analytics/social/share_button.h"

#include "engine/core/application.h"
#include "framework/contracts/analytics_manager.h"
#include "framework/services/service_locator.h"
#include "platform/share_sheet.h"

namespace Vexmoor::Social {

void ShareButton::Describe(engine::TypeBuilder<ShareButton>& b) {
    b.Base<UI::ButtonClickListener>();
    b.Field("ShareLink", &ShareButton::ShareLink);
}

void ShareButton::OnButtonClick() {
    if (platform::IShareSheet* sheet = engine::Application::Current().Platform().shareSheet) {
        sheet->Share({ShareLink, {}, std::nullopt});
    }
    // Does not depend on the sheet: on a device without one, the click still sends the event, with
    // the value 0.
    if (auto* analytics = ServiceLocator::Get<Analytics::IAnalyticsManager>(true)) {
        analytics->CustomEvent("vx_share_checkout", 0);
    }
}

}  // namespace Vexmoor::Social
