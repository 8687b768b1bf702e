/*
 * Builds the version label once, on the first frame; nothing here rebuilds it after a change of
 * language.
 */
#include "support/version/app_version_text.h"

#include "engine/core/application.h"
#include "framework/services/service_locator.h"

namespace Vexmoor::Support {

void AppVersionText::Describe(engine::TypeBuilder<AppVersionText>& b) {
    b.Base<UI::UniversalText>();
}

void AppVersionText::OnFirstFrame() {
    _localisationManager = ServiceLocator::Get<ILocalisationManager>(true);
    const std::string key = "AppVersion";
    ILocalisationManager* localisation = _localisationManager.Get();
    // Without a localisation manager the key itself is the label, and without a device the version
    // is empty, giving "AppVersion: ".
    const std::string label = localisation ? localisation->GetTranslation(key) : key;
    platform::IDevice* device = engine::Application::Current().Platform().device;
    SetText(label + ": " + (device ? device->ApplicationVersion() : ""));
}

}  // namespace Vexmoor::Support
