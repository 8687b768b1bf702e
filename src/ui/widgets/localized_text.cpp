#include "ui/widgets/localized_text.h"

namespace Vexmoor::UI {

void LocalizedText::Describe(engine::TypeBuilder<LocalizedText>& b) {
    b.Field("_key", &LocalizedText::_key);
    b.Inject("_localisationManager", &LocalizedText::_localisationManager);
}

void LocalizedText::OnCreated() {
    ServiceLocator::ResolveServicesInComponent(*this);
    _universalText = GetComponent<UniversalText>();
    if (!_key.empty()) SetKey(_key);
}

void LocalizedText::SetKey(const std::string& key) {
    if (key.empty()) return;
    ILocalisationManager* localisation = _localisationManager.Get();
    UniversalText* text = _universalText.Get();
    if (localisation == nullptr || text == nullptr) return;
    text->SetText(localisation->GetTranslation(key));
}

}  // namespace Vexmoor::UI
