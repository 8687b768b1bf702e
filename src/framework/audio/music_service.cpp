/*
 * Plays one track at a time on a single audio source and moves through the current playlist.
 * StartPlaylist picks a position, PlayTrack finds its clip, either directly or through the
 * LoadAndPlay routine, and Play starts the source. OnFrame takes a silent source for a finished
 * track and chooses the next one. The flags _pause, _startLoadTrack and _trackWaiting mark the
 * other reasons for silence, so whoever changes playback has to keep them right.
 */
#include "framework/audio/music_service.h"

#include "base/log.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"

namespace Vexmoor::Audio {

// clipHandles is not described: LoadAndPlay fills it at run time.
void MusicPlaylist::Describe(engine::TypeBuilder<MusicPlaylist>& b) {
    b.Field("Name", &MusicPlaylist::Name);
    b.Field("trackClipAddresses", &MusicPlaylist::trackClipAddresses);
    b.Field("tracks", &MusicPlaylist::tracks);
    b.Field("playlist", &MusicPlaylist::playlist);
    b.Field("randomOrder", &MusicPlaylist::randomOrder);
}

void MusicServiceConfig::Describe(engine::TypeBuilder<MusicServiceConfig>& b) {
    b.Base<ServiceConfig>();
    b.Field("AutoStartedPlaylistName", &MusicServiceConfig::AutoStartedPlaylistName);
    b.Field("Playlists", &MusicServiceConfig::Playlists);
}

void MusicService::Describe(engine::TypeBuilder<MusicService>& b) {
    b.Base<ServiceWithConfig>();
    b.Attribute(BindAs<IMusicService>());
}

// The configuration and the source come first because starting a playlist uses both. Loading is
// reported complete even if the first clip is still on its way.
void MusicService::Load() {
    base::Log::Info("MusicService: Load");
    LoadServiceConfig();
    _audioSource = GetComponent<engine::AudioSource>();
    if (_audioSource) _audioSource->outputGroup = "music";
    const std::string autoStarted = Config<MusicServiceConfig>().AutoStartedPlaylistName;
    if (!autoStarted.empty()) StartPlaylist(autoStarted, nullptr);
    ServiceLoadingComplete();
}

// The preference is stored inverted: 1 means off, and a missing value or any other means on.
bool MusicService::IsMusicToggle() { return engine::Prefs::GetInt(PREF_KEY, 0) != 1; }

// The flag is set even without a source; it keeps OnFrame from reading the silence as the end of a
// track.
void MusicService::Pause() {
    _pause = true;
    if (engine::AudioSource* source = _audioSource.Get()) source->Pause();
}

// Refused while a clip is loading, since LoadAndPlay calls it again when done, and while music is
// off. A refused call leaves _pause as it was.
void MusicService::Play() {
    if (_startLoadTrack || !IsMusicToggle()) return;
    _pause = false;
    // The track chosen while music was off is loaded only now.
    if (_trackWaiting) {
        // PlayTrack can come back into Play with the clip set; with the flag cleared that call
        // goes on to the source instead of loading once more.
        _trackWaiting = false;
        PlayTrack();
        return;
    }
    engine::AudioSource* source = _audioSource.Get();
    if (source == nullptr) return;
    // A paused track goes on; anything else starts from the beginning.
    if (source->IsPaused()) {
        source->UnPause();
    } else if (!source->IsPlaying()) {
        source->Play();
    }
}

void MusicService::SetMusicToogle(bool enable) {
    // Written before Play, which reads the preference and would refuse on the old value.
    engine::Prefs::SetInt(PREF_KEY, enable ? 0 : 1);
    if (enable) {
        Play();
    } else {
        Pause();
    }
}

// The first playlist of that name is taken; an unknown name leaves the current music going. Naming
// the current playlist neither restarts it nor replaces its end callback.
void MusicService::StartPlaylist(const std::string& playlistName, std::function<void()> playlistEndCallback) {
    MusicPlaylist* found = nullptr;
    for (auto& candidate : Config<MusicServiceConfig>().Playlists) {
        if (candidate.Name == playlistName) {
            found = &candidate;
            break;
        }
    }
    if (found == nullptr) {
        base::Log::Error("MusicManager : playlist {} not found", playlistName);
        return;
    }
    if (found == _currentPlaylist) return;
    // This points into the configuration's Playlists, so that vector must not grow or be replaced
    // while a playlist is in use.
    _currentPlaylist = found;
    _playlistEndCallback = std::move(playlistEndCallback);
    const auto count = static_cast<std::int32_t>(found->playlist.size());
    _playtrack = found->randomOrder ? engine::Random::Range(0, count) : 0;
    PlayTrack();
}

// Needs a current playlist and a valid position, both checked by PlayTrack. The direct tracks
// count only when there is a non-empty one for each playlist entry; null sends PlayTrack to the
// addresses.
std::shared_ptr<engine::AudioClip> MusicService::DirectClip(std::size_t position) const {
    const MusicPlaylist& p = *_currentPlaylist;
    const bool complete = !p.tracks.empty() && p.tracks.size() == p.playlist.size() &&
                          std::none_of(p.tracks.begin(), p.tracks.end(), [](const auto& t) { return t.empty(); });
    if (!complete) return nullptr;
    // The playlist holds track indices: with {2, 0, 1}, position 0 plays tracks[2]. A negative
    // entry turns into a huge number and fails the range test.
    const auto index = static_cast<std::size_t>(p.playlist[position]);
    return index < p.tracks.size() ? engine::AudioClip::Find(p.tracks[index]) : nullptr;
}

// _playtrack is a position in the playlist, not a track index. The range check also makes an empty
// playlist start nothing.
void MusicService::PlayTrack() {
    if (_currentPlaylist == nullptr || _playtrack < 0 ||
        static_cast<std::size_t>(_playtrack) >= _currentPlaylist->playlist.size()) {
        return;
    }
    // While music is off nothing is loaded: the track waits for music to come on.
    if (!IsMusicToggle()) {
        _trackWaiting = true;
        return;
    }
    _trackWaiting = false;
    const auto position = static_cast<std::size_t>(_playtrack);
    if (auto clip = DirectClip(position)) {
        if (engine::AudioSource* source = _audioSource.Get()) source->SetClip(clip);
        Play();
        return;
    }
    const auto index = static_cast<std::size_t>(_currentPlaylist->playlist[position]);
    if (index >= _currentPlaylist->trackClipAddresses.size()) {
        base::Log::Error("MusicManager : playlist {} Asset clip not loaded", _currentPlaylist->Name);
        return;
    }
    StartRoutine(LoadAndPlay(_currentPlaylist->trackClipAddresses[index]));
}

// The address is taken by value because the routine outlives the call that started it.
engine::Routine MusicService::LoadAndPlay(std::string address) {
    // Held across the wait, so the clip is filed under the playlist it was requested for even if
    // another becomes current meanwhile.
    MusicPlaylist* playlist = _currentPlaylist;
    auto& handles = playlist->clipHandles;
    if (!handles.contains(address)) {
        // Until this is cleared, OnFrame does not skip to another track and Play does not start
        // the source with its earlier clip.
        _startLoadTrack = true;
        // Clips come from the asset system at the next loads stage, as a phone's asynchronous load would.
        co_await engine::NextFrame{};
        // Only a clip that was found is kept, so a failed address is looked up again next time.
        if (auto clip = engine::AudioClip::Find(address)) handles[address] = clip;
    }
    const auto handle = handles.find(address);
    if (handle != handles.end() && handle->second) {
        if (engine::AudioSource* source = _audioSource.Get()) source->SetClip(handle->second);
        base::Log::Info("MusicManager: playlist {} clip with address:{} loaded.", playlist->Name, address);
    } else {
        base::Log::Error("MusicManager : playlist {} Asset clip not loaded", playlist->Name);
    }
    // Cleared before Play, which returns at once while it is set.
    _startLoadTrack = false;
    Play();
}

void MusicService::OnFrame() {
    engine::AudioSource* source = _audioSource.Get();
    if (_currentPlaylist == nullptr || _pause || _startLoadTrack || source == nullptr || source->IsPlaying()) return;
    // Music off: the playlist stands where it is, so that a silent source is not a finished track.
    if (!IsMusicToggle()) return;
    // Reached when the preference was switched on without SetMusicToogle; Play then loads the
    // waiting track.
    if (_trackWaiting) {
        Play();
        return;
    }
    const auto count = static_cast<std::int32_t>(_currentPlaylist->playlist.size());
    // Random order has no end, so it never calls the end callback, and the same track may be drawn
    // twice in a row.
    if (_currentPlaylist->randomOrder) {
        _playtrack = engine::Random::Range(0, count);
    } else if (++_playtrack >= count) {
        if (_playlistEndCallback) {
            // Pausing first keeps the following frames from calling the callback again. Without a
            // callback the list wraps: with three entries, position 2 goes to 3 and then back to
            // 0.
            Pause();
            _playlistEndCallback();
            return;
        }
        _playtrack = 0;
    }
    PlayTrack();
}

}  // namespace Vexmoor::Audio
