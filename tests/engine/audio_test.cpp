/*
 * Checks the audio engine against a fake device that logs calls and holds the gain of each playing
 * voice. Sources ask for playback, the audio system grants or refuses a voice, and the device's
 * gain map then shows what sounds and how loudly. A test ends a sound by erasing its voice from
 * that map. An application is built from its platform, so the device is set first and the
 * application is then created anew. The cases cover decoding and streaming, voice limits, mixing,
 * delays and running without usable sound.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/audio/audio_source.h"
#include "engine/register_types.h"
#include "tests/support/test_app.h"

namespace {

using engine::Audio;
using engine::AudioClip;
using engine::AudioSource;
using engine::Object;

/// Records what the engine asks of it; a voice plays until the test ends it.
class FakeAudioDevice : public platform::IAudioDevice {
public:
    bool available = true;
    int maxVoices = 64;
    std::map<platform::VoiceId, float> gains;  // voices playing, with their gain
    std::vector<std::string> calls;
    // Ids count up from 1 in order of playing, which is why tests can address the first and second
    // sound as voices 1 and 2.
    platform::VoiceId nextVoice = 1;
    // Buffers now alive: creating adds one and destroying takes one away, so 0 means that all of
    // them were released.
    int buffers = 0;

    bool Available() override { return available; }
    int MaxVoices() override { return maxVoices; }
    std::optional<platform::Pcm> Decode(std::span<const std::uint8_t> bytes) override {
        if (bytes.empty()) return std::nullopt;
        platform::Pcm pcm;
        pcm.sampleRate = 1000;
        // At 1000 samples a second, the 10-byte clip used in these tests gives 1000 samples, which
        // is 1 s.
        pcm.samples.resize(bytes.size() * 100);  // 100 samples a byte: 0.1 s
        return pcm;
    }
    platform::SoundBufferId CreateBuffer(const platform::Pcm&) override { return static_cast<platform::SoundBufferId>(++buffers); }
    std::vector<std::string> streamed;  // the files asked for
    std::optional<platform::StreamedSound> CreateStreamedBuffer(const std::string& path) override {
        streamed.push_back(path);
        // Two channels at 1000 a second with 60000 frames make 60 s. The file's content is not
        // looked at, so this length marks a clip as streamed.
        return platform::StreamedSound{static_cast<platform::SoundBufferId>(++buffers), 2, 1000, 60000};
    }
    void DestroyBuffer(platform::SoundBufferId) override { --buffers; }
    platform::VoiceId Play(platform::SoundBufferId, bool loop, float gain, float) override {
        calls.push_back(loop ? "play loop" : "play");
        gains[nextVoice] = gain;
        return nextVoice++;
    }
    void Stop(platform::VoiceId v) override {
        calls.push_back("stop " + std::to_string(v));
        gains.erase(v);
    }
    bool IsPlaying(platform::VoiceId v) override { return gains.contains(v); }
    void SetGain(platform::VoiceId v, float gain) override { gains[v] = gain; }
    float PlaybackSeconds(platform::VoiceId) override { return 0; }
    void SetPaused(bool paused) override { calls.push_back(paused ? "pause all" : "resume all"); }
};

struct AudioTest : ::testing::Test {
    FakeAudioDevice device;  // outlives the application
    test::TestApp t{false};  // only the systems this test adds
    // Declared after the device and the application, so the fixture lets go of it while both still
    // exist.
    std::shared_ptr<AudioClip> clip;

    AudioTest() {
        t.platform.audio = &device;
        // The old application goes before its replacement is built, so the two never exist side by
        // side.
        t.app.reset();
        t.app = std::make_unique<engine::Application>(t.platform);
        t.app->AddSystem<engine::AudioSystem>();
        clip = AudioClip::FromBytes("beep", std::string(10, 'x'));  // 1 s
    }
    // A lower priority number means a more important sound; 128 is the middle value used when a
    // test does not care.
    AudioSource* Source(int priority = 128, const char* group = "sfx") {
        auto* s = Object::Create("sound")->AddComponent<AudioSource>();
        s->SetClip(clip);
        s->priority = priority;
        s->outputGroup = group;
        return s;
    }
};

TEST_F(AudioTest, ClipsDecodeThroughTheDeviceAndFreeTheirBuffers) {
    EXPECT_FLOAT_EQ(clip->length, 1);
    EXPECT_EQ(device.buffers, 1);
    EXPECT_EQ(AudioClip::FromBytes("broken", ""), nullptr);
    EXPECT_TRUE(t.log.Contains("can't decode \"broken\""));
    // This was the last owner of the clip, so its device buffer has to go with it.
    clip.reset();
    EXPECT_EQ(device.buffers, 0);
}

TEST(AudioClips, LongSoundFilesPlayFromTheirFilesAndShortOnesAreDecoded) {
    FakeAudioDevice device;
    test::TestApp t{false};
    t.app.reset();
    t.platform.audio = &device;
    t.app = std::make_unique<engine::Application>(t.platform);
    engine::RegisterEngineTypes(t.app->Types());
    engine::InstallEngineSystems(*t.app, {t.files.AssetPath()});
    t.files.Put("assets/sounds/click.wav", std::string(10, 'x'));
    // 2 << 20 is 2,097,152 bytes against the 10 of the other file, and this size is what sends it
    // down the streaming path. Decoded by the fake it would not be 60 s long.
    t.files.Put("assets/sounds/music.ogg", std::string(2 << 20, 'x'));

    const auto click = AudioClip::Find("sounds/click");
    ASSERT_NE(click, nullptr);
    EXPECT_FLOAT_EQ(click->length, 1);
    const auto music = AudioClip::Find("sounds/music");
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(music->length, 60);
    EXPECT_EQ(music->channels, 2);
    // Exactly one file was asked for as a stream, so the short sound was decoded in memory.
    ASSERT_EQ(device.streamed.size(), 1u);
    EXPECT_TRUE(device.streamed[0].ends_with("sounds/music.ogg"));
    // It plays like any other clip.
    auto* source = Object::Create("music")->AddComponent<AudioSource>();
    source->loop = true;
    source->SetClip(music);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(device.calls.back(), "play loop");
}

TEST_F(AudioTest, TheVoiceLimitRefusesOrTakesTheLeastImportantVoice) {
    Audio::SetRealVoiceCount(3);
    EXPECT_EQ(Audio::RealVoiceCount(), 3);
    device.maxVoices = 2;
    // The usable count is the smaller of the requested 3 and the device's 2, worked out when
    // asked, so raising the device limit brings 3 back.
    EXPECT_EQ(Audio::RealVoiceCount(), 2);  // the device has fewer
    device.maxVoices = 64;
    std::vector<AudioSource*> sources{Source(128), Source(200), Source(128)};
    for (auto* s : sources) s->Play();
    EXPECT_EQ(Audio::VoicesInUse(), 3);

    AudioSource* equal = Source(200);
    equal->Play();  // every voice is taken by sounds at least as important
    EXPECT_FALSE(equal->IsPlaying());
    // Still the three plays from above: the refused sound neither reached the device nor stopped
    // another voice.
    EXPECT_EQ(device.calls.size(), 3u);

    AudioSource* urgent = Source(10);
    // Priority 10 beats 200, so the second source loses its voice and the total stays at 3. The
    // two sources at 128 are left alone.
    urgent->Play();  // takes the voice of priority 200
    EXPECT_TRUE(urgent->IsPlaying());
    EXPECT_FALSE(sources[1]->IsPlaying());
    EXPECT_EQ(Audio::VoicesInUse(), 3);

    device.gains.erase(1);  // the first sound ends
    // The engine learns that a voice has ended when it is updated, so the source and the count are
    // checked after a step.
    t.Step();
    EXPECT_FALSE(sources[0]->IsPlaying());
    EXPECT_EQ(Audio::VoicesInUse(), 2);
    // The same source that was refused before now plays, because a voice is free and nobody has to
    // give way.
    equal->Play();
    EXPECT_TRUE(equal->IsPlaying());
}

TEST_F(AudioTest, MixerGroupsScaleGainsAndTheGlobalPauseReachesTheDevice) {
    AudioSource* music = Source(0, "music");
    music->volume = 0.5f;
    music->loop = true;
    music->Play();
    AudioSource* sfx = Source();
    sfx->Play();
    Audio::SetGroupVolume("music", 0.5f);
    Audio::SetGroupVolume("master", 0.8f);
    // Source 0.5 times group 0.5 times master 0.8 is 0.2. The effect has only the master above it,
    // so it is at 0.8. Both voices were already playing, so volume changes must reach them without
    // a step.
    EXPECT_FLOAT_EQ(device.gains[1], 0.2f);
    EXPECT_FLOAT_EQ(device.gains[2], 0.8f);
    // Muting takes the gain to 0 but leaves the voice in the device's map, so the sound goes on
    // unheard.
    Audio::SetGroupMuted("sfx", true);
    EXPECT_FLOAT_EQ(device.gains[2], 0);
    music->SetMute(true);
    EXPECT_FLOAT_EQ(device.gains[1], 0);
    Audio::SetPaused(true);
    EXPECT_TRUE(Audio::IsPaused());
    EXPECT_EQ(device.calls.back(), "pause all");
    Audio::SetPaused(false);
    EXPECT_EQ(device.calls.back(), "resume all");
}

TEST_F(AudioTest, DelaysOneShotsAndStoppingWithTheObject) {
    AudioSource* s = Source();
    s->PlayDelayed(0.5);
    EXPECT_TRUE(s->IsPlaying());  // waiting counts as playing
    EXPECT_TRUE(device.calls.empty());
    t.StepSeconds(0.5);
    EXPECT_EQ(device.calls, std::vector<std::string>{"play"});
    // The one-shot gets a second voice beside the running sound instead of replacing it, with its
    // own scale of 0.5 on the source's volume.
    s->PlayOneShot(clip, 0.5f);
    EXPECT_EQ(device.gains.size(), 2u);
    EXPECT_FLOAT_EQ(device.gains[2], 0.5f);
    Object::Destroy(&s->GetObject());
    // Both voices, the one-shot included, have to stop once the destroyed object is dealt with in
    // this step.
    t.Step();
    EXPECT_TRUE(device.gains.empty());
}

TEST(AudioWithoutDevice, SourcesPlaySilentlyForTheClipsLength) {
    // The first pass has no device at all, the second has one that reports itself unavailable but
    // can still decode.
    for (const bool present : {false, true}) {
        FakeAudioDevice device;
        device.available = false;
        test::TestApp t{false};  // only the systems this test adds
        if (present) {
            t.platform.audio = &device;
            t.app.reset();
            t.app = std::make_unique<engine::Application>(t.platform);
        }
        t.app->AddSystem<engine::AudioSystem>();
        auto clip = AudioClip::FromBytes("beep", std::string(10, 'x'));
        ASSERT_NE(clip, nullptr);
        auto* s = Object::Create("sound")->AddComponent<AudioSource>();
        s->SetClip(clip);
        s->Play();
        // With no device at all nothing decodes the clip: its length is 0 and it ends at once.
        EXPECT_EQ(s->IsPlaying(), present);
        // Just past the clip's 1 s, so the silent source has ended on time kept by the engine and
        // not by a device voice.
        t.StepSeconds(1.1);
        EXPECT_FALSE(s->IsPlaying()) << present;
        s->loop = true;
        s->Play();
        s->PlayOneShot(clip);
        t.StepSeconds(2);
        // Looping keeps the source playing in both passes, even in the one where the clip has
        // length 0.
        EXPECT_TRUE(s->IsPlaying()) << present;
        Audio::SetPaused(true);
        // A pause may still be passed on to the unavailable device, but no play call may appear in
        // its log.
        EXPECT_TRUE(device.calls.empty() || device.calls == std::vector<std::string>{"pause all"});
        EXPECT_EQ(Audio::VoicesInUse(), 0);
    }
}

}  // namespace
