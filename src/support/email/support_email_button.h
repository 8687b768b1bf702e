#pragma once

#include <cstdint>
#include <string>

#include "support/version/project_config.h"
#include "ui/widgets/button_click_listener.h"

namespace Vexmoor::Support {

/// Writes an e-mail to the players' support with the device's facts and the tail of the captured
/// log, and opens it in the device's mail composer.
class SupportEmailButton : public UI::ButtonClickListener {
public:
    /// Replaced by the project's support address as soon as that is loaded.
    std::string SupportEmail;
    std::string MailTheme = "Support";

    void OnFirstFrame() override;
    void OnButtonClick() override;
    static void Describe(engine::TypeBuilder<SupportEmailButton>& b);

private:
    engine::Routine WaitForProjectConfig();
    std::string ComposeBody();
    /// The message popup with the support address, for a player whose device has no mail program.
    void ShowAddress();

    engine::Ref<ProjectConfig> projectConfig;
    bool _includeLogs = true;
    bool _LogsInfo = false;
    bool _LogsWarnings = true;
    bool _LogsError = true;
    bool _LogsException = true;
    /// Counted in letters from the end of the captured log.
    std::int32_t _maxCharsInLog = 16000;
};

}  // namespace Vexmoor::Support
