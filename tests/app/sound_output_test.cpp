/*
 * Plays a generated tone through the sound service and measures what the device mixes, so a sound
 * that is created but not heard fails the test. An application is built around a loopback device,
 * one sound is configured and loaded, and loudness is read with the switch on, off and on again. A
 * reading mixes the next stretch of output, so the order of steps and readings matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/game.h"
#include "desktop/openal_audio_device.h"
#include "engine/register_types.h"
#include "framework/audio/sound_service.h"
#include "tests/support/test_app.h"
#include "tests/support/tone_wav.h"

namespace {

/// The loudness of what the device mixes next, as the root mean square of 0.1 s of samples.
double Loudness(desktop::OpenAlAudioDevice& device) {
    std::vector<std::int16_t> samples(2 * 4410);
    // A root mean square cannot be negative, so -1 stands apart from true silence, which gives 0.
    if (!device.MixLoopback(samples)) return -1;
    double sum = 0;
    for (const std::int16_t s : samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

TEST(SoundOutput, AnEffectReallyReachesTheOutputAndTheSwitchSilencesIt) {
    desktop::AudioOptions options;
    options.loopback = true;
    desktop::OpenAlAudioDevice device(options);
    if (!device.Available()) GTEST_SKIP() << "OpenAL Soft offers no loopback device here";

    test::TestApp t(false);
    // The application the helper holds is dropped first, because the new one is built from the
    // platform after the device has been set in it. The device is declared before t, so it
    // outlives the application that uses it.
    t.app.reset();
    t.platform.audio = &device;
    t.app = std::make_unique<engine::Application>(t.platform);
    app::RegisterAllTypes(t.app->Types());
    engine::InstallEngineSystems(*t.app, {t.files.AssetPath()});
    const auto wav = test::ToneWav(1, 44100, 44100);
    t.files.Put("assets/Sounds/tone.wav", std::string(wav.begin(), wav.end()));
    t.files.Put("assets/ServiceConfigs/SoundService.json",
                R"({"soundInfos": [{"id": "letter-selected", "audioClip": "Sounds/tone", "clipVolume": 1}]})");
    auto* sounds = engine::Object::Create("Sounds")->AddComponent<Vexmoor::Audio::SoundService>();
    t.Step();
    ASSERT_TRUE(sounds->IsLoaded());

    EXPECT_LT(Loudness(device), 1.0);  // silence before anything plays
    ASSERT_NE(sounds->Play("letter-selected"), nullptr);
    t.Step();
    const double playing = Loudness(device);
    EXPECT_GT(playing, 1000.0) << "the tone is at half of full scale";

    sounds->SetSoundToogle(false);
    t.Step();
    Loudness(device);  // the mixer fades a stopped sound out over its first moments
    EXPECT_LT(Loudness(device), 1.0);
    EXPECT_EQ(sounds->Play("letter-selected"), nullptr);
    sounds->SetSoundToogle(true);
    ASSERT_NE(sounds->Play("letter-selected"), nullptr);
    t.Step();
    EXPECT_GT(Loudness(device), 1000.0);
}

}  // namespace
