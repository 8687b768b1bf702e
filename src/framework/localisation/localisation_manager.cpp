/*
 * Switches the engine's texts to the device's language at load time and afterwards answers key
 * lookups from them.
 */
#include "framework/localisation/localisation_manager.h"

#include "base/log.h"
#include "base/text.h"
#include "engine/core/application.h"
#include "engine/localisation/localisation.h"

namespace Vexmoor {

void LocalisationManager::Describe(engine::TypeBuilder<LocalisationManager>& b) {
    b.Base<Service>();
    b.Attribute(BindAs<ILocalisationManager>());
}

// Without a device the language is taken as English. No switch is made when the engine already
// uses the wanted language, and loading completes within this call.
void LocalisationManager::Load() {
    auto* device = engine::Application::Current().Platform().device;
    const std::string language = device ? device->Language() : "English";
    if (engine::Localisation::Language() != language && !engine::Localisation::SetLanguage(language)) {
        engine::Localisation::SetLanguage("English");
    }
    ServiceLoadingComplete();
}

std::string LocalisationManager::GetTranslation(const std::string& key, const std::vector<std::string>& values) {
    std::string result = engine::Localisation::GetText(key).value_or("");
    // Without values the text is returned unformatted, so any placeholders stay visible. An empty
    // text counts as missing: the key "shop" then gives "!shop".
    if (!values.empty() && !result.empty()) {
        const auto formatted = base::FormatComposite(result, values);
        if (!formatted) {
            base::Log::Error("LocalisationManager GetTranslation Exception the text of {} does not take {} value(s): {}",
                             key, values.size(), result);
            result.clear();
        } else {
            result = *formatted;
        }
    }
    return result.empty() ? "!" + key : result;
}

}  // namespace Vexmoor
