#pragma once

#include <string>

#include "framework/audio/sound_service.h"
#include "ui/widgets/button_click_listener.h"

namespace Vexmoor::UI {

/// Plays a configured sound effect on every click.
class ButtonSound : public ButtonClickListener {
public:
    std::string soundId;
    void OnCreated() override;
    void OnButtonClick() override;
    static void Describe(engine::TypeBuilder<ButtonSound>& b);

private:
    engine::Ref<Audio::ISoundService> _soundManager;
};

/// Opens a fixed link in the device's browser or mail program.
class OpenLinkButton : public ButtonClickListener {
public:
    std::string url;
    void OnButtonClick() override;
    static void Describe(engine::TypeBuilder<OpenLinkButton>& b);
};

}  // namespace Vexmoor::UI
