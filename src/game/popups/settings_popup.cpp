/*
 * Shows the current settings on the toggles and writes each change through as it is made.
 * OnFirstFrame resolves the services, sets the toggles and only then attaches the listeners, which
 * OnDestroyed takes off again. Vibrations go through one stored preference, which the start-up
 * service applies with the same method, so both agree on the default.
 */
#include "game/popups/settings_popup.h"

#include "engine/haptics/haptics.h"
#include "engine/prefs/prefs.h"
#include "framework/audio/music_service.h"
#include "framework/services/service_locator.h"

namespace Glyphweave {

using Vexmoor::ServiceLocator;
using Vexmoor::Words::ToggleSlider;

void SettingsPopup::Describe(engine::TypeBuilder<SettingsPopup>& b) {
    b.Base<Vexmoor::UI::Popup>();
    // Filled by ResolveServicesInComponent on the first frame. The music service is looked up at
    // each use instead.
    b.Inject("_soundManager", &SettingsPopup::_soundManager);
    b.Field("musicToggle", &SettingsPopup::musicToggle)
        .Field("soundToggle", &SettingsPopup::soundToggle)
        .Field("notificationsToggle", &SettingsPopup::notificationsToggle)
        .Field("vibrationToggle", &SettingsPopup::vibrationToggle);
}

bool SettingsPopup::StoredVibrations() {
    if (!engine::Prefs::HasKey(VIBRATIONS_ENABLED)) return true;
    // Only a stored 1 means on; any other number reads as off.
    return engine::Prefs::GetInt(VIBRATIONS_ENABLED) == 1;
}

void SettingsPopup::ApplyStoredVibrations() { engine::Haptics::SetEnabled(StoredVibrations()); }

void SettingsPopup::OnFirstFrame() {
    Popup::OnFirstFrame();
    // Must come before the sound toggle is set, which reads _soundManager.
    ServiceLocator::ResolveServicesInComponent(*this);
    const bool vibrations = StoredVibrations();
    engine::Haptics::SetEnabled(vibrations);

    // Set before the listeners are attached: opening the popup changes no setting.
    if (ToggleSlider* music = musicToggle.Get()) {
        if (auto* service = ServiceLocator::Get<Vexmoor::Audio::IMusicService>()) music->SetToggle(service->IsMusicToggle(), false, true);
    }
    if (ToggleSlider* sound = soundToggle.Get(); sound != nullptr && _soundManager) {
        sound->SetToggle(_soundManager->IsSoundToogle(), false, true);
    }
    if (ToggleSlider* vibration = vibrationToggle.Get()) vibration->SetToggle(vibrations, false, true);

    if (ToggleSlider* music = musicToggle.Get()) music->OnValueChanged() = [this](bool on) { OnMusicValueChanged(on); };
    if (ToggleSlider* sound = soundToggle.Get()) sound->OnValueChanged() = [this](bool on) { OnSoundEffectsValueChanged(on); };
    if (ToggleSlider* vibration = vibrationToggle.Get()) {
        vibration->OnValueChanged() = [this](bool on) { OnVibrationsValueChanged(on); };
    }
}

void SettingsPopup::OnDestroyed() {
    Popup::OnDestroyed();
    // The listeners capture this popup, so a toggle that outlived it would call into a destroyed
    // object. The notifications toggle is left out because it never gets a listener.
    for (const auto* toggle : {&musicToggle, &soundToggle, &vibrationToggle}) {
        if (ToggleSlider* live = toggle->Get()) live->OnValueChanged() = nullptr;
    }
}

void SettingsPopup::OnMusicValueChanged(bool on) {
    if (auto* service = ServiceLocator::Get<Vexmoor::Audio::IMusicService>()) service->SetMusicToogle(on);
}

void SettingsPopup::OnSoundEffectsValueChanged(bool on) {
    if (Vexmoor::Audio::ISoundService* service = _soundManager.Get()) service->SetSoundToogle(on);
}

void SettingsPopup::OnVibrationsValueChanged(bool on) {
    // Writes the same 1 or 0 that StoredVibrations compares with, so the choice holds at the next
    // start.
    engine::Prefs::SetInt(VIBRATIONS_ENABLED, on ? 1 : 0);
    // The switch follows the choice: a player who turns vibrations off feels none.
    engine::Haptics::SetEnabled(on);
}

void VibrationsSetting::Load() {
    SettingsPopup::ApplyStoredVibrations();
    Service::Load();
}

}  // namespace Glyphweave
