#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/application.h"
#include "engine/core/object.h"

namespace engine {

/// Plays one clip at a time, with extra one-shot sounds, through a mixer group. Sounds are heard the
/// same wherever the object is. Disabling or destroying the source stops what it plays.
class AudioSource : public Component {
public:
    std::string clip;  // the clip's address, read when the source is created
    float volume = 1;
    float pitch = 1;   // read when a sound starts
    bool loop = false;
    bool playOnCreate = false;
    bool mute = false;
    /// 0 is the most important; when every real voice is taken a sound may take the voice of a less
    /// important one.
    int priority = 128;
    std::string outputGroup = "sfx";

    void SetClip(std::shared_ptr<AudioClip> value);
    const std::shared_ptr<AudioClip>& Clip() const { return clipAsset; }

    /// Starts the clip from its beginning.
    void Play();
    /// Starts the clip after seconds of real time; it counts as playing meanwhile.
    void PlayDelayed(double seconds);
    void Stop();
    /// The device can't hold a voice in place, so a paused sound starts again from its beginning.
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    bool IsPaused() const { return paused; }
    /// Seconds into the clip.
    double Time() const;
    /// An extra sound over what the source plays, at its volume times the scale; Stop ends it too.
    void PlayOneShot(const std::shared_ptr<AudioClip>& sound, float volumeScale = 1);
    void SetVolume(float value);
    void SetMute(bool value);

    /// The gain the device gets: volume, mute and the mixer's groups.
    float EffectiveGain(float scale = 1) const;
    /// Sets the gains of the voices again, after the mixer changed.
    void RefreshGain();
    /// The mixer took this voice for a more important sound.
    void VoiceStolen(platform::VoiceId voice);
    /// Called by the audio system each frame.
    void Tick(double realSeconds);
    /// A delayed start is counting down.
    bool Delayed() const { return delayLeft >= 0; }

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    static void Describe(TypeBuilder<AudioSource>& b);

private:
    void StartNow();

    std::shared_ptr<AudioClip> clipAsset;
    platform::VoiceId voice = 0;
    bool playing = false;
    bool paused = false;
    double delayLeft = -1;     // seconds until a delayed start; below 0: none
    double playedFor = 0;      // real seconds since the sound started, for playing without a device
    struct OneShot {
        platform::VoiceId voice;
        float scale;
    };
    std::vector<OneShot> oneShots;
};

/// The mixer, the voice count and the global pause. Groups are named; "master" scales every other.
class Audio {
public:
    static float GroupVolume(std::string_view group);
    static void SetGroupVolume(std::string_view group, float volume);
    static void SetGroupMuted(std::string_view group, bool muted);
    /// The group's volume times the master's, 0 when either is muted.
    static float GroupGain(std::string_view group);

    /// How many sounds are heard at once at most: the device's voices, capped by the setting (32).
    static int RealVoiceCount();
    static void SetRealVoiceCount(int count);
    static int VoicesInUse();

    /// Pauses or resumes every sound (an advert over the game).
    static void SetPaused(bool paused);
    static bool IsPaused();

    /// A voice for a source, or 0 when no device plays it or every voice is taken by sounds at
    /// least as important.
    static platform::VoiceId StartVoice(AudioSource& owner, const AudioClip& clip, bool loop, float gain,
                                        float pitch);
    static void StopVoice(platform::VoiceId voice);
    static bool DevicePlays();
};

/// Starts delayed sounds and notices finished ones, once a frame.
class AudioSystem : public EngineSystem {
public:
    void OnAnimate() override;
    /// A game in the background is silent.
    void OnPauseChanged(bool paused) override;
    /// While a delayed sound waits: its start is counted in frames.
    bool Busy() const override;
};

}  // namespace engine
