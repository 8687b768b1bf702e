/*
 * Drives the sound and music services through an application whose audio device is a fake. A voice
 * on that device has no natural end: it plays until the engine stops it or a test clears the voice
 * map, which is how the music test ends a track. AudioApp builds the application around the device
 * and supplies three clips. Each test then writes its service's JSON config before creating the
 * component, and steps frames so that playback can react.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/prefs/prefs.h"
#include "engine/register_types.h"
#include "framework/audio/music_service.h"
#include "framework/audio/sound_service.h"
#include "framework/register_types.h"
#include "tests/support/test_app.h"
#include "tests/support/tone_wav.h"

namespace Vexmoor::Audio::Testing {

/// A device that decodes any WAV as its length and lets voices play until told to stop.
class ListeningDevice : public platform::IAudioDevice {
public:
    // A voice plays for as long as its key is present; the bool is not read. Clearing the map
    // makes the current voices look finished at the next IsPlaying call.
    std::map<platform::VoiceId, bool> voices;
    platform::VoiceId next = 1;
    int started = 0;
    bool Available() override { return true; }
    // The sound service admits one effect fewer than this, so 31 gives the limit of 30 that the
    // first test counts up to.
    int MaxVoices() override { return 31; }
    std::optional<platform::Pcm> Decode(std::span<const std::uint8_t> bytes) override {
        platform::Pcm pcm;
        pcm.sampleRate = 1000;
        pcm.samples.resize(bytes.size());  // a byte a millisecond
        return pcm;
    }
    platform::SoundBufferId CreateBuffer(const platform::Pcm&) override { return 1; }
    std::optional<platform::StreamedSound> CreateStreamedBuffer(const std::string&) override { return std::nullopt; }
    void DestroyBuffer(platform::SoundBufferId) override {}
    platform::VoiceId Play(platform::SoundBufferId, bool, float, float) override {
        ++started;
        voices[next] = true;
        return next++;
    }
    void Stop(platform::VoiceId voice) override { voices.erase(voice); }
    bool IsPlaying(platform::VoiceId voice) override { return voices.contains(voice); }
    void SetGain(platform::VoiceId, float) override {}
    float PlaybackSeconds(platform::VoiceId) override { return 0; }
    void SetPaused(bool) override {}
};

// Swaps the application held by TestApp for one that uses the listening device. The audio pointer
// is set before the new application is built, so that it starts with the device in place. The
// device is declared before t and is therefore destroyed after it, which the raw pointer in the
// platform needs.
struct AudioApp {
    ListeningDevice device;
    test::TestApp t{false};
    AudioApp() {
        t.app.reset();
        t.platform.audio = &device;
        t.app = std::make_unique<engine::Application>(t.platform);
        engine::RegisterEngineTypes(t.app->Types());
        engine::InstallEngineSystems(*t.app, {t.files.AssetPath()});
        RegisterFrameworkTypes(t.app->Types());
        const std::string second(1000, 'x');  // a second of sound on the listening device
        t.files.Put("assets/Sounds/a.wav", second);
        t.files.Put("assets/Sounds/b.wav", second);
        t.files.Put("assets/Sounds/c.wav", second);
    }
};

TEST(SoundService, TheVoiceLimitCountsOnlyEffectsThatDoNotLoop) {
    AudioApp a;
    a.t.files.Put("assets/ServiceConfigs/SoundService.json",
                  R"({"soundInfos": [{"id": "tap", "audioClip": "Sounds/a", "pitchRandomOffset": 0.1}]})");
    auto* sounds = engine::Object::Create("Sounds")->AddComponent<SoundService>();
    a.t.Step();
    ASSERT_EQ(engine::Audio::RealVoiceCount(), 31);
    EXPECT_EQ(sounds->Play("nope"), nullptr);
    EXPECT_TRUE(a.t.log.Contains("[SoundManager] There is no Sound Info with the given id: nope"));
    a.t.log.Clear();
    // No voice ends by itself here, so all 30 effects still count when the next call is made.
    for (int i = 0; i < 30; ++i) ASSERT_NE(sounds->Play("tap"), nullptr) << i;
    EXPECT_EQ(sounds->Play("tap"), nullptr);             // 30 = 31 - 1: refused, silently
    EXPECT_NE(sounds->Play("tap", true, 0), nullptr);    // looping: neither counted nor limited
    EXPECT_EQ(a.t.log.Count(base::LogLevel::Error), 0);

    sounds->SetSoundToogle(false);
    a.t.Step();
    EXPECT_TRUE(a.device.voices.empty());  // switching off stops everything, looping too
    a.t.log.Clear();
    EXPECT_EQ(sounds->Play("tap"), nullptr);
    EXPECT_EQ(a.t.log.Count(base::LogLevel::Error), 0);
    EXPECT_EQ(sounds->Save().front().first, "is_sound_effects_on");
}

TEST(MusicService, PlaylistsPlayInOrderAndStopAtTheirEndWhenACallbackWaits) {
    AudioApp a;
    a.t.files.Put("assets/ServiceConfigs/MusicService.json", R"({"AutoStartedPlaylistName": "calm", "Playlists": [
        {"Name": "calm", "trackClipAddresses": ["Sounds/a", "Sounds/b", "Sounds/c"], "playlist": [0, 1, 2]},
        {"Name": "short", "tracks": ["Sounds/a", "Sounds/b"], "playlist": [1, 0]}]})");
    engine::Object* holder = engine::Object::Create("Music");
    // The holder stays inactive until both components are attached, so the music service is
    // activated with its AudioSource already beside it.
    holder->SetActive(false);
    auto* source = holder->AddComponent<engine::AudioSource>();
    auto* music = holder->AddComponent<MusicService>();
    holder->SetActive(true);
    a.t.Step(3);
    ASSERT_TRUE(music->IsLoaded());
    ASSERT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Clip(), engine::AudioClip::Find("Sounds/a"));
    a.device.voices.clear();  // the track ends
    a.t.Step(3);
    EXPECT_EQ(source->Clip(), engine::AudioClip::Find("Sounds/b"));

    int ends = 0;
    // The playlist [1, 0] holds indexes into the tracks, so Sounds/b plays first and Sounds/a
    // second.
    music->StartPlaylist("short", [&] { ++ends; });
    EXPECT_EQ(source->Clip(), engine::AudioClip::Find("Sounds/b"));  // direct clips, in the playlist's order
    // Two rounds end the two tracks; the other two would reveal a second callback or a playlist
    // that starts over.
    for (int i = 0; i < 4; ++i) {
        a.device.voices.clear();
        a.t.Step(3);
    }
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(source->IsPlaying());

    music->SetMusicToogle(false);
    // The preference reads 1 while the toggle reads false, so the stored number must not be taken
    // to mean that music is on.
    EXPECT_EQ(engine::Prefs::GetInt("settingMusic"), 1);
    EXPECT_FALSE(music->IsMusicToggle());
    music->StartPlaylist("missing", nullptr);
    EXPECT_TRUE(a.t.log.Contains("MusicManager : playlist missing not found"));
}

}  // namespace Vexmoor::Audio::Testing
