#include "ui/widgets/button_click_tracker.h"

#include "framework/contracts/analytics_manager.h"
#include "framework/services/service_locator.h"

namespace Vexmoor::Analytics {

void ButtonClickTracker::Describe(engine::TypeBuilder<ButtonClickTracker>& b) {
    b.Base<UI::ButtonClickListener>();
    b.Field("_buttonNameKey", &ButtonClickTracker::_buttonNameKey);
}

void ButtonClickTracker::OnButtonClick() {
    UI::ButtonClickListener::OnButtonClick();
    IAnalyticsManager* analytics = ServiceLocator::Get<IAnalyticsManager>();
    if (analytics == nullptr) return;
    const AnalyticsParameters parameters = {{"pr_content_id", _buttonNameKey}};
    analytics->CustomEvent("vx_btn_click", 0, &parameters);
}

}  // namespace Vexmoor::Analytics
