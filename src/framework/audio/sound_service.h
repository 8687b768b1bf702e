#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "framework/saves/save_interfaces.h"
#include "framework/services/service.h"

namespace Vexmoor::Audio {

/// Plays short effects named by text ids.
class ISoundService : public virtual IService {
public:
    virtual std::string SaveId() const = 0;
    virtual bool IsSoundToogle() const = 0;
    engine::AudioSource* Play(const std::string& id) { return Play(id, false, 0); }
    /// None when refused (over the voice limit), not configured, or switched off.
    virtual engine::AudioSource* Play(const std::string& id, bool loop, float playDelay) = 0;
    virtual void Stop(const std::string& id) = 0;
    virtual void SetSoundToogle(bool enable) = 0;
};

/// One configured effect: a clip by asset address, its volume and a random pitch spread.
struct SoundInfo {
    std::string id;
    std::string audioClip;
    float clipVolume = 1;
    float pitchRandomOffset = 0;
    static void Describe(engine::TypeBuilder<SoundInfo>& b);
};

struct SoundServiceConfig : ServiceConfig {
    std::vector<SoundInfo> soundInfos;
    static void Describe(engine::TypeBuilder<SoundServiceConfig>& b);
};

/// The sound service: one temporary object per playing effect, under the platform's voice limit;
/// its switch is the saved record "sound_manager".
class SoundService : public ServiceWithConfig, public ISoundService, public Saves::ISaveable {
public:
    void Load() override;
    bool IsLoaded() const override { return ServiceWithConfig::IsLoaded(); }
    const engine::TypeInfo& ConfigType() const override { return ConfigTypeOf<SoundServiceConfig>(); }
    void OnFrame() override;

    std::string SaveId() const override { return "sound_manager"; }
    Utils::JsonDictionary Save() override { return {{"is_sound_effects_on", isSoundToogle}}; }
    bool IsSoundToogle() const override { return isSoundToogle; }
    using ISoundService::Play;
    engine::AudioSource* Play(const std::string& id, bool loop, float playDelay) override;
    void Stop(const std::string& id) override;
    /// Stops every effect.
    void Stop();
    void SetSoundToogle(bool enable) override;

    static void Describe(engine::TypeBuilder<SoundService>& b);

private:
    struct PlayingSound {
        const SoundInfo* soundInfo;
        engine::Ref<engine::AudioSource> audioSource;
    };
    const SoundInfo* Find(const std::string& id) const;
    static void Discard(PlayingSound& sound);

    engine::Ref<Saves::ISaveService> _saveService;
    std::vector<PlayingSound> playingAudioSources;
    std::vector<PlayingSound> loopingAudioSources;
    bool isSoundToogle = true;
};

}  // namespace Vexmoor::Audio
