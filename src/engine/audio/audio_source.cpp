/*
 * Plays clips for components through a limited set of device voices and a mixer of named groups. A
 * source asks Audio for a voice and keeps its id; Audio records id, owner and priority in the
 * application's AudioState, and tells an owner whose voice it takes away. Gains are worked out
 * when a sound starts and sent again when volume, mute or mixer change. AudioSystem ticks the
 * enabled sources each frame, which starts delayed sounds, times silent ones and clears finished
 * ones.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "base/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {

struct MixerGroup {
    float volume = 1;
    bool muted = false;
};

struct Voice {
    platform::VoiceId id;
    // The owner is asked for again through the Ref when its voice is taken, and may be gone by
    // then.
    Ref<AudioSource> owner;
    int priority;
};

/// The mixer and the voices of the running application.
struct AudioState {
    // The transparent comparison lets Group look up a string_view without building a string first.
    std::map<std::string, MixerGroup, std::less<>> groups{{"master", {}}, {"music", {}}, {"sfx", {}}};
    int realVoices = 32;
    bool paused = false;
    std::vector<Voice> voices;
    std::vector<Ref<AudioSource>> sources;  // enabled ones
};

AudioState& State() { return Application::Current().State<AudioState>(); }

// Null both when there is no device and when it isn't available, so callers have one test for
// whether sound can be heard.
platform::IAudioDevice* Device() {
    platform::IAudioDevice* audio = Application::Current().Platform().audio;
    return audio != nullptr && audio->Available() ? audio : nullptr;
}

// The voice list isn't told when a sound ends by itself, so it must be pruned before its size is
// compared or reported; otherwise finished sounds would count as taken voices.
void PruneFinished(AudioState& s, platform::IAudioDevice& device) {
    std::erase_if(s.voices, [&](const Voice& v) { return !device.IsPlaying(v.id); });
}

// An unknown name becomes a new group with volume 1 and not muted, even when it is only read.
// References stay good while groups are added, since a map doesn't move its entries; GroupGain
// relies on this when it holds the master and then asks for a second group.
MixerGroup& Group(std::string_view name) {
    auto& groups = State().groups;
    auto found = groups.find(name);
    if (found == groups.end()) found = groups.emplace(std::string(name), MixerGroup{}).first;
    return found->second;
}

}  // namespace

// ---- the mixer ---------------------------------------------------------------------------------

float Audio::GroupVolume(std::string_view group) { return Group(group).volume; }

void Audio::SetGroupVolume(std::string_view group, float volume) {
    Group(group).volume = std::clamp(volume, 0.0f, 1.0f);
    // A playing voice keeps the gain it was last given, so the change reaches it only through this
    // pass.
    for (const auto& s : State().sources) {
        if (s) s->RefreshGain();
    }
}

void Audio::SetGroupMuted(std::string_view group, bool muted) {
    Group(group).muted = muted;
    for (const auto& s : State().sources) {
        if (s) s->RefreshGain();
    }
}

float Audio::GroupGain(std::string_view group) {
    const MixerGroup& master = Group("master");
    if (master.muted) return 0;
    // Without this case the master would be multiplied by itself: 0.5 would come out as 0.25.
    if (group == "master") return master.volume;
    const MixerGroup& own = Group(group);
    // With the group at 0.5 and the master at 0.8 the gain is 0.4.
    return own.muted ? 0.0f : own.volume * master.volume;
}

int Audio::RealVoiceCount() {
    const int setting = State().realVoices;
    platform::IAudioDevice* device = Device();
    return device != nullptr ? std::min(setting, device->MaxVoices()) : setting;
}

// The setting stays at 1 or more; the device's own limit is applied on reading, in RealVoiceCount.
void Audio::SetRealVoiceCount(int count) { State().realVoices = std::max(1, count); }

int Audio::VoicesInUse() {
    AudioState& s = State();
    if (platform::IAudioDevice* device = Device()) PruneFinished(s, *device);
    return static_cast<int>(s.voices.size());
}

void Audio::SetPaused(bool paused) {
    State().paused = paused;
    // The flag is kept even with no device, since Tick reads it to hold back the time of silent
    // sounds.
    if (platform::IAudioDevice* audio = Application::Current().Platform().audio) audio->SetPaused(paused);
}

bool Audio::IsPaused() { return State().paused; }

bool Audio::DevicePlays() { return Device() != nullptr; }

platform::VoiceId Audio::StartVoice(AudioSource& owner, const AudioClip& clip, bool loop, float gain, float pitch) {
    platform::IAudioDevice* device = Device();
    if (device == nullptr || clip.buffer == 0) return 0;
    AudioState& s = State();
    PruneFinished(s, *device);
    if (static_cast<int>(s.voices.size()) >= RealVoiceCount()) {
        // The largest number is the least important sound. Among equals the first found wins,
        // which is the oldest, as new voices are added at the end: with 128, 200, 200 the earlier
        // 200 is picked.
        const auto victim = std::max_element(s.voices.begin(), s.voices.end(),
                                             [](const Voice& a, const Voice& b) { return a.priority < b.priority; });
        // Only a strictly less important voice gives way: a newcomer at 128 takes one at 200 but
        // not another at 128, so equal sounds don't cut each other off.
        if (victim == s.voices.end() || victim->priority <= owner.priority) {
            base::Log::Debug("Audio: every voice is taken; \"{}\" is not played", clip.name);
            return 0;
        }
        // Copied because the erase ends the iterator, while the id and owner are still needed.
        const Voice taken = *victim;
        s.voices.erase(victim);
        device->Stop(taken.id);
        // The owner must forget the id, or it would go on setting the gain of, and asking about, a
        // voice it no longer has.
        if (AudioSource* other = taken.owner.Get()) other->VoiceStolen(taken.id);
    }
    const platform::VoiceId id = device->Play(clip.buffer, loop, gain, pitch);
    // The priority is recorded as it is now; changing the source's priority later doesn't affect a
    // voice already running.
    if (id != 0) s.voices.push_back({id, &owner, owner.priority});
    return id;
}

void Audio::StopVoice(platform::VoiceId voice) {
    // Sources pass their id without checking it, and 0 stands for no voice.
    if (voice == 0) return;
    AudioState& s = State();
    std::erase_if(s.voices, [voice](const Voice& v) { return v.id == voice; });
    if (platform::IAudioDevice* device = Device()) device->Stop(voice);
}

// ---- sources -----------------------------------------------------------------------------------

void AudioSource::Describe(TypeBuilder<AudioSource>& b) {
    b.Field("clip", &AudioSource::clip);
    b.Field("volume", &AudioSource::volume);
    b.Field("pitch", &AudioSource::pitch);
    b.Field("loop", &AudioSource::loop);
    b.Field("playOnCreate", &AudioSource::playOnCreate);
    b.Field("mute", &AudioSource::mute);
    b.Field("priority", &AudioSource::priority);
    b.Field("outputGroup", &AudioSource::outputGroup);
    b.Action<&AudioSource::Play>("Play");
    b.Action<&AudioSource::Stop>("Stop");
}

void AudioSource::OnCreated() {
    // A clip given through SetClip before creation wins over the address.
    if (!clipAsset && !clip.empty()) clipAsset = AudioClip::Find(clip);
}

void AudioSource::OnEnabled() {
    State().sources.emplace_back(this);
    if (playOnCreate) Play();
}

void AudioSource::OnDisabled() {
    Stop();
    // Entries whose source no longer exists are dropped in the same pass.
    std::erase_if(State().sources, [this](const Ref<AudioSource>& s) { return !s || s.Get() == this; });
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> value) { clipAsset = std::move(value); }

float AudioSource::EffectiveGain(float scale) const {
    // Negative volumes count as 0, but nothing caps the result at 1 here. Volume 0.5, scale 0.8
    // and a group gain of 0.5 give 0.2.
    return mute ? 0.0f : std::max(0.0f, volume) * scale * Audio::GroupGain(outputGroup);
}

void AudioSource::Play() {
    // Ends one-shots and a waiting delayed start as well, and does so even when there is no clip
    // to play.
    Stop();
    if (!clipAsset) return;
    StartNow();
}

void AudioSource::PlayDelayed(double seconds) {
    Stop();
    if (!clipAsset) return;
    if (seconds <= 0) {
        StartNow();
        return;
    }
    // Set after Stop, which clears any delay. The playing flag stays false until StartNow;
    // IsPlaying looks at the delay first.
    delayLeft = seconds;
}

// Expects a clip, and no voice of the source's own still running: the old id is overwritten, and a
// voice behind it could no longer be stopped from here. Play and PlayDelayed call Stop first, and
// Pause has let its voice go before UnPause gets here.
void AudioSource::StartNow() {
    delayLeft = -1;
    paused = false;
    playedFor = 0;
    playing = true;
    voice = Audio::StartVoice(*this, *clipAsset, loop, EffectiveGain(), pitch);
    // A device that refused a sound it could play means every voice is busy: the sound is dropped.
    // Without a device the source plays silently for the clip's length.
    if (voice == 0 && Audio::DevicePlays() && clipAsset->buffer != 0) playing = false;
}

void AudioSource::Stop() {
    delayLeft = -1;
    playing = false;
    paused = false;
    Audio::StopVoice(voice);
    voice = 0;
    for (const auto& shot : oneShots) Audio::StopVoice(shot.voice);
    oneShots.clear();
}

void AudioSource::Pause() {
    // A start still counting down is left alone, and so are one-shots, which play on through a
    // pause.
    if (!IsPlaying() || delayLeft >= 0) return;
    Audio::StopVoice(voice);
    voice = 0;
    playing = false;
    paused = true;
}

void AudioSource::UnPause() {
    if (paused && clipAsset) StartNow();
}

bool AudioSource::IsPlaying() const {
    if (delayLeft >= 0) return true;
    if (!playing) return false;
    if (voice != 0) {
        platform::IAudioDevice* device = Device();
        return device != nullptr && device->IsPlaying(voice);
    }
    // No voice means the sound is silent and is timed by playedFor: a 2.5 second clip counts as
    // playing until that much has been added, a looping one until it is stopped.
    return loop || (clipAsset && playedFor < clipAsset->length);
}

double AudioSource::Time() const {
    if (!playing) return 0;
    if (voice != 0) {
        platform::IAudioDevice* device = Device();
        return device != nullptr ? device->PlaybackSeconds(voice) : 0.0;
    }
    const double length = clipAsset ? clipAsset->length : 0;
    if (length <= 0) return 0;
    // After 7 seconds a looping 3 second clip is at 1, while one that doesn't loop stays at its
    // end.
    return loop ? std::fmod(playedFor, length) : std::min(playedFor, length);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& sound, float volumeScale) {
    if (!sound) return;
    const platform::VoiceId id = Audio::StartVoice(*this, *sound, false, EffectiveGain(volumeScale), pitch);
    // The scale is kept so that RefreshGain can work out the gain again. A one-shot that got no
    // voice is simply dropped, with no silent timing.
    if (id != 0) oneShots.push_back({id, volumeScale});
}

void AudioSource::SetVolume(float value) {
    volume = value;
    RefreshGain();
}

void AudioSource::SetMute(bool value) {
    mute = value;
    RefreshGain();
}

void AudioSource::RefreshGain() {
    platform::IAudioDevice* device = Device();
    if (device == nullptr) return;
    if (voice != 0) device->SetGain(voice, EffectiveGain());
    for (const auto& shot : oneShots) device->SetGain(shot.voice, EffectiveGain(shot.scale));
}

void AudioSource::VoiceStolen(platform::VoiceId stolen) {
    if (stolen == voice) {
        voice = 0;
        // Cleared together with the voice: if it stayed set, IsPlaying would take the source for a
        // silent one and time it to the end.
        playing = false;
    }
    std::erase_if(oneShots, [stolen](const OneShot& s) { return s.voice == stolen; });
}

void AudioSource::Tick(double realSeconds) {
    if (delayLeft >= 0) {
        delayLeft -= realSeconds;
        if (delayLeft <= 1e-9) StartNow();  // frame times need not add up exactly
        // The time of the frame that starts the sound isn't added to playedFor, which begins at 0.
        return;
    }
    if (playing && !Audio::IsPaused()) playedFor += realSeconds;
    // Time is added before this test, so a silent sound ends in the very frame that reaches its
    // length.
    if (playing && !IsPlaying()) {
        playing = false;
        voice = 0;
    }
    if (platform::IAudioDevice* device = Device()) {
        std::erase_if(oneShots, [device](const OneShot& s) { return !device->IsPlaying(s.voice); });
    }
}

void AudioSystem::OnPauseChanged(bool paused) {
    // Coming back keeps a pause that something else asked for (an advert over the game).
    if (auto* device = Application::Current().Platform().audio) device->SetPaused(paused || Audio::IsPaused());
}

bool AudioSystem::Busy() const {
    // Only waiting starts ask for the next frame; a sound that is merely playing doesn't keep the
    // host from resting.
    for (const auto& s : State().sources) {
        if (const AudioSource* source = s.Get(); source != nullptr && source->Delayed()) return true;
    }
    return false;
}

void AudioSystem::OnAnimate() {
    const auto sources = State().sources;  // a sound that ends may start another
    const double real = Time::UnscaledDeltaTime();
    for (const auto& s : sources) {
        if (AudioSource* source = s.Get()) source->Tick(real);
    }
}

}  // namespace engine
