#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "framework/services/service.h"

namespace Vexmoor::Audio {

/// Plays named playlists of music; its switch is the preference "settingMusic".
class IMusicService : public virtual IService {
public:
    virtual bool IsMusicToggle() = 0;
    virtual void Pause() = 0;
    virtual void Play() = 0;
    virtual void SetMusicToogle(bool enable) = 0;
    virtual void StartPlaylist(const std::string& playlistName, std::function<void()> playlistEndCallback) = 0;
};

/// Tracks by asset address (or given directly in `tracks`) and the order to play them in.
struct MusicPlaylist {
    std::string Name;
    std::vector<std::string> trackClipAddresses;
    std::vector<std::string> tracks;  // clips given directly, by asset address too
    std::vector<std::int32_t> playlist;
    bool randomOrder = false;
    /// Clips loaded by address, kept for the process.
    std::map<std::string, std::shared_ptr<engine::AudioClip>> clipHandles;
    static void Describe(engine::TypeBuilder<MusicPlaylist>& b);
};

struct MusicServiceConfig : ServiceConfig {
    std::string AutoStartedPlaylistName;
    std::vector<MusicPlaylist> Playlists;
    static void Describe(engine::TypeBuilder<MusicServiceConfig>& b);
};

/// The music service: one audio source on its own object plays every track.
class MusicService : public ServiceWithConfig, public IMusicService {
public:
    static constexpr const char* PREF_KEY = "settingMusic";

    void Load() override;
    bool IsLoaded() const override { return ServiceWithConfig::IsLoaded(); }
    const engine::TypeInfo& ConfigType() const override { return ConfigTypeOf<MusicServiceConfig>(); }
    void OnFrame() override;

    bool IsMusicToggle() override;
    void Pause() override;
    void Play() override;
    void SetMusicToogle(bool enable) override;
    void StartPlaylist(const std::string& playlistName, std::function<void()> playlistEndCallback) override;

    static void Describe(engine::TypeBuilder<MusicService>& b);

private:
    void PlayTrack();
    engine::Routine LoadAndPlay(std::string address);
    std::shared_ptr<engine::AudioClip> DirectClip(std::size_t position) const;

    engine::Ref<engine::AudioSource> _audioSource;
    std::function<void()> _playlistEndCallback;
    int _playtrack = 0;
    MusicPlaylist* _currentPlaylist = nullptr;
    bool _pause = false;
    bool _startLoadTrack = false;
    bool _trackWaiting = false;  // the track at _playtrack was chosen while music was off
};

}  // namespace Vexmoor::Audio
