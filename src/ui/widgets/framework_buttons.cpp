#include "ui/widgets/framework_buttons.h"

#include "framework/utils/hash_string.h"

namespace Vexmoor::UI {

void ButtonSound::Describe(engine::TypeBuilder<ButtonSound>& b) {
    b.Base<ButtonClickListener>();
    b.Inject("_soundManager", &ButtonSound::_soundManager);
    b.Field("soundId", &ButtonSound::soundId);
}

void ButtonSound::OnCreated() { ServiceLocator::ResolveServicesInComponent(*this); }

void ButtonSound::OnButtonClick() {
    ButtonClickListener::OnButtonClick();
    if (Audio::ISoundService* sounds = _soundManager.Get()) sounds->Play(soundId);
}

void OpenLinkButton::Describe(engine::TypeBuilder<OpenLinkButton>& b) {
    b.Base<ButtonClickListener>();
    b.Field("url", &OpenLinkButton::url);
}

void OpenLinkButton::OnButtonClick() {
    ButtonClickListener::OnButtonClick();
    Utils::UrlUtils::OpenURL(url, "_blank");
}

}  // namespace Vexmoor::UI
