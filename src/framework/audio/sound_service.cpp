/*
 * Plays each effect on a temporary child object with its own audio source. Play looks the id up in
 * the configuration and files the new source in one of two lists: one-shots, which OnFrame clears
 * away once they fall silent, and loops, which last until a Stop call or the switch going off.
 * Load restores the switch from the save service, and SetSoundToogle asks for a save when it
 * changes.
 */
#include "framework/audio/sound_service.h"

#include "base/log.h"
#include "framework/saves/stored_values.h"
#include "engine/core/random.h"

namespace Vexmoor::Audio {

void SoundInfo::Describe(engine::TypeBuilder<SoundInfo>& b) {
    b.Field("id", &SoundInfo::id);
    b.Field("audioClip", &SoundInfo::audioClip);
    b.Field("clipVolume", &SoundInfo::clipVolume);
    b.Field("pitchRandomOffset", &SoundInfo::pitchRandomOffset);
}

void SoundServiceConfig::Describe(engine::TypeBuilder<SoundServiceConfig>& b) {
    b.Base<ServiceConfig>();
    b.Field("soundInfos", &SoundServiceConfig::soundInfos);
}

void SoundService::Describe(engine::TypeBuilder<SoundService>& b) {
    b.Base<ServiceWithConfig>();
    b.Attribute(BindAs<ISoundService>());
    b.Inject("_saveService", &SoundService::_saveService);
}

// Without a save service there is no record and sound starts switched on.
void SoundService::Load() {
    if (Saves::ISaveService* saves = _saveService.Get()) saves->Register(*this);
    LoadServiceConfig();
    // Tells LoadChecked what is wrong with a record: one that is not an object is damaged as a
    // whole, otherwise only its flag is examined.
    const auto damage = [](const base::Json& record) -> std::optional<std::string> {
        if (!record.IsObject()) return Saves::StoredValues::Damaged("sound_manager", record);
        return Saves::StoredValues::Flag(record.Find("is_sound_effects_on"), "is_sound_effects_on");
    };
    const auto entry = _saveService ? _saveService->LoadChecked(SaveId(), damage) : std::nullopt;
    const base::Json* on = entry && entry->IsObject() ? entry->Find("is_sound_effects_on") : nullptr;
    if (!entry || (on != nullptr && !on->IsBool())) {
        // No record, or a damaged switch: sound is on, as for a new player.
        isSoundToogle = true;
    } else {
        // A record that lacks the flag reads as off, unlike a missing record or a flag that is not
        // a boolean, which both give on.
        isSoundToogle = on != nullptr && on->AsBool(false);
    }
    ServiceLoadingComplete();
}

// Null until the configuration is loaded; for a repeated id the first entry wins. Playing sounds
// keep the returned pointer, so soundInfos must not change while any are listed.
const SoundInfo* SoundService::Find(const std::string& id) const {
    if (!_serviceConfig) return nullptr;
    for (const auto& info : Config<SoundServiceConfig>().soundInfos) {
        if (info.id == id) return &info;
    }
    return nullptr;
}

// The source stays the service's own: a one-shot is destroyed by OnFrame after it ends, so a
// caller should not hold the bare pointer across frames.
engine::AudioSource* SoundService::Play(const std::string& id, bool loop, float playDelay) {
    // One voice is left free: with 32 real voices, a one-shot is refused once 31 are listed. Loops
    // are neither limited nor counted here.
    if (!loop && static_cast<int>(playingAudioSources.size()) >= engine::Audio::RealVoiceCount() - 1) return nullptr;
    const SoundInfo* info = Find(id);
    if (info == nullptr) {
        base::Log::Error("[SoundManager] There is no Sound Info with the given id: {}", id);
        return nullptr;
    }
    // Tested after the lookup, so an unknown id is logged even with sound off.
    if (!isSoundToogle) return nullptr;
    engine::Object* holder = engine::Object::Create("sound_" + id, &GetObject(), false);
    auto* source = holder->AddComponent<engine::AudioSource>();
    source->SetClip(engine::AudioClip::Find(info->audioClip));
    source->loop = loop;
    source->SetVolume(info->clipVolume);
    source->priority = 256;
    if (info->pitchRandomOffset != 0) {
        // An offset of 0.1 gives a pitch between 0.9 and 1.1.
        source->pitch = 1 + engine::Random::Range(-info->pitchRandomOffset, info->pitchRandomOffset);
    }
    if (playDelay > 0) {
        source->PlayDelayed(playDelay);
    } else {
        source->Play();
    }
    (loop ? loopingAudioSources : playingAudioSources).push_back({info, source});
    return source;
}

// Only one-shots are swept. A source started with a delay has to report itself as playing while it
// waits, or it would be discarded here.
void SoundService::OnFrame() {
    for (auto it = playingAudioSources.begin(); it != playingAudioSources.end();) {
        engine::AudioSource* source = it->audioSource.Get();
        if (source != nullptr && source->IsPlaying()) {
            ++it;
            continue;
        }
        Discard(*it);
        it = playingAudioSources.erase(it);
    }
}

// Destroys the object but leaves the list entry, which the caller must erase. A source that is
// already gone needs nothing.
void SoundService::Discard(PlayingSound& sound) {
    if (engine::AudioSource* source = sound.audioSource.Get()) {
        source->Stop();
        engine::Object::Destroy(&source->GetObject());
    }
}

// Ends every playing copy of the effect, looping or not; an id that is not playing changes
// nothing.
void SoundService::Stop(const std::string& id) {
    for (auto* list : {&playingAudioSources, &loopingAudioSources}) {
        std::erase_if(*list, [&id](PlayingSound& sound) {
            if (sound.soundInfo->id != id) return false;
            Discard(sound);
            return true;
        });
    }
}

void SoundService::Stop() {
    for (auto* list : {&playingAudioSources, &loopingAudioSources}) {
        for (auto& sound : *list) Discard(sound);
        list->clear();
    }
}

// The flag is set before Save because the record is written from it. Switching off ends loops for
// good: switching on again does not bring them back, so their owners must call Play again.
void SoundService::SetSoundToogle(bool enable) {
    if (enable == isSoundToogle) return;
    isSoundToogle = enable;
    if (!enable) Stop();
    if (Saves::ISaveService* saves = _saveService.Get()) saves->Save(false);
}

}  // namespace Vexmoor::Audio
