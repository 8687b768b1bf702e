#pragma once

#include <string_view>

#include "engine/core/ref.h"
#include "framework/audio/sound_service.h"
#include "framework/services/service.h"
#include "game/widgets/toggle_slider.h"
#include "ui/popups/popup.h"

namespace Glyphweave {

/// The settings dialog: on/off switches for music, sound effects and vibrations. Music and sound
/// live in their services; vibrations in a preference, mirrored into the device's haptics switch.
class SettingsPopup : public Vexmoor::UI::Popup {
public:
    /// 1 on, 0 off; a missing key counts as on.
    static constexpr std::string_view VIBRATIONS_ENABLED = "VIBRATIONS_ENABLED";

    engine::Ref<Vexmoor::Words::ToggleSlider> musicToggle;
    engine::Ref<Vexmoor::Words::ToggleSlider> soundToggle;
    /// Controls nothing: it is never set or stored, and the shipped popup leaves it out.
    engine::Ref<Vexmoor::Words::ToggleSlider> notificationsToggle;
    engine::Ref<Vexmoor::Words::ToggleSlider> vibrationToggle;

    /// The stored vibration choice.
    static bool StoredVibrations();
    /// Puts the stored choice into the haptics switch.
    static void ApplyStoredVibrations();

    void OnFirstFrame() override;
    void OnFrame() override { Popup::OnFrame(); }
    void OnDestroyed() override;

    void OnMusicValueChanged(bool on);
    void OnSoundEffectsValueChanged(bool on);
    void OnVibrationsValueChanged(bool on);
    void OnNotificationsValueChanged(bool) {}

    static void Describe(engine::TypeBuilder<SettingsPopup>& b);

private:
    engine::Ref<Vexmoor::Audio::ISoundService> _soundManager;
};

/// Applies the stored vibration choice as the game starts, so that it holds before any settings
/// popup has been opened. A start-up service that is loaded at once.
class VibrationsSetting : public Vexmoor::Service {
public:
    void Load() override;
    static void Describe(engine::TypeBuilder<VibrationsSetting>& b) { b.Base<Vexmoor::Service>(); }
};

}  // namespace Glyphweave
