/*
 * Sends a support mail on a click, while a routine started at the first frame looks for the
 * address to use. Until the project configuration supplies one, a click uses the address set on
 * the object. The click composes the body, tries the mail composer and falls back to a popup with
 * the address; the analytics event is sent in either case.
 */
#include "support/email/support_email_button.h"

#include "engine/core/application.h"
#include "framework/contracts/analytics_manager.h"
#include "framework/services/service_locator.h"
#include "framework/utils/hash_string.h"
#include "support/email/email_util.h"
#include "support/logs/debug_log_handler.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popups_manager.h"

namespace Vexmoor::Support {

void SupportEmailButton::Describe(engine::TypeBuilder<SupportEmailButton>& b) {
    b.Base<UI::ButtonClickListener>();
    b.Field("SupportEmail", &SupportEmailButton::SupportEmail);
    b.Field("MailTheme", &SupportEmailButton::MailTheme);
    b.Field("_includeLogs", &SupportEmailButton::_includeLogs);
    b.Field("_LogsInfo", &SupportEmailButton::_LogsInfo);
    b.Field("_LogsWarnings", &SupportEmailButton::_LogsWarnings);
    b.Field("_LogsError", &SupportEmailButton::_LogsError);
    b.Field("_LogsException", &SupportEmailButton::_LogsException);
    b.Field("_maxCharsInLog", &SupportEmailButton::_maxCharsInLog);
}

void SupportEmailButton::OnFirstFrame() {
    // This override replaces the base's first-frame step, so it has to be called by hand.
    UI::ButtonClickListener::OnFirstFrame();
    StartRoutine(WaitForProjectConfig());
}

engine::Routine SupportEmailButton::WaitForProjectConfig() {
    while (true) {
        ProjectConfig* config = ServiceLocator::Get<ProjectConfig>(true);
        // A configuration that is loaded but has no address does not end the wait, so SupportEmail
        // is not overwritten with an empty text.
        if (config != nullptr && config->IsLoaded() && !config->SupportEmail().empty()) {
            projectConfig = config;
            SupportEmail = config->SupportEmail();
            co_return;
        }
        // Scaled time: the search rests while the game is frozen.
        co_await engine::WaitSeconds{1.0};
    }
}

std::string SupportEmailButton::ComposeBody() {
    platform::IDevice* device = engine::Application::Current().Platform().device;
    std::string body = device ? fmt::format("\n Describe your problem please: \n \n{0} \n device:{1} \n os:{2} version:\n{3} \n udid:{4} \n \n ",
                                            device->ProductName(), device->DeviceModel(), device->OperatingSystem(),
                                            device->ApplicationVersion(), device->DeviceUniqueId())
                              : std::string("\n Describe your problem please: \n \n");
    if (!_includeLogs) return body;
    engine::Component* found = ServiceLocator::Get(engine::TypeOf<Debuging::IDebugLogHandler>(), true);
    auto* handler = dynamic_cast<Debuging::IDebugLogHandler*>(found);
    // A dynamic_cast of a null pointer gives null, so this one check covers both a missing handler
    // and a component that is not one. The mail then goes out without a log.
    if (handler == nullptr) return body;
    const std::string log = handler->GetLogAsString(_LogsInfo, _LogsWarnings, _LogsError, _LogsException);
    // A limit of zero or less asks for no letters. Cast directly, a negative limit would turn into
    // a huge unsigned count.
    const std::size_t count = _maxCharsInLog > 0 ? static_cast<std::size_t>(_maxCharsInLog) : 0;
    // Cutting from the end keeps the newest lines. The handler's heading stands at the start of
    // its text, so it is the first part lost: of 20000 letters with a limit of 16000, the first
    // 4000 go.
    return body + StringExtension::GetLast(log, count);
}

void SupportEmailButton::OnButtonClick() {
    if (!EmailUtil::SendEmail(SupportEmail, MailTheme, ComposeBody())) ShowAddress();
    if (auto* analytics = ServiceLocator::Get<Analytics::IAnalyticsManager>()) analytics->CustomEvent("vx_support_send", 0);
}

void SupportEmailButton::ShowAddress() {
    // Without a mail program the click would otherwise end in nothing the player can see.
    auto* popups = ServiceLocator::Get<UI::IPopupsManager>(true);
    if (popups == nullptr || SupportEmail.empty()) return;
    // The address is captured by value, so the callback does not need the button to exist when the
    // popup is ready.
    popups->ShowPopupAsync<UI::MessagePopup>(POPUP::Message, UI::PopupShow::STACK,
                                             [address = SupportEmail](UI::MessagePopup& popup) {
                                                 popup.Init("support_button", "supportNoMailText", {}, {address});
                                             });
}

}  // namespace Vexmoor::Support
