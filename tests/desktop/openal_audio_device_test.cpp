#include "desktop/openal_audio_device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "tests/support/tone_wav.h"

namespace desktop {
namespace {

using test::ToneWav;

TEST(OpenAlAudioDevice, DecodesWavFromMemory) {
    const auto wav = ToneWav(2, 22050, 1000);
    const auto pcm = DecodeSoundFile(wav);
    ASSERT_TRUE(pcm.has_value());
    EXPECT_EQ(pcm->channels, 2);
    EXPECT_EQ(pcm->sampleRate, 22050);
    ASSERT_EQ(pcm->samples.size(), 2000u);
    const int frame = 10;
    const auto expected = std::lround(16384 * std::sin(2 * std::numbers::pi * 440.0 * frame / 22050));
    EXPECT_EQ(pcm->samples[2 * frame], expected);
    EXPECT_EQ(pcm->samples[2 * frame + 1], -expected);

    auto truncated = wav;
    truncated.resize(20);
    EXPECT_FALSE(DecodeSoundFile(truncated).has_value());
    const std::uint8_t noise[] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(DecodeSoundFile(noise).has_value());
}

TEST(OpenAlAudioDevice, AcceptsEverythingWithoutADevice) {
    AudioOptions options;
    options.deviceName = "no such sound device";
    OpenAlAudioDevice audio(options);
    EXPECT_FALSE(audio.Available());
    const auto pcm = audio.Decode(ToneWav(1, 44100, 100));
    ASSERT_TRUE(pcm.has_value());
    const auto buffer = audio.CreateBuffer(*pcm);
    EXPECT_NE(buffer, 0u);
    const auto voice = audio.Play(buffer, true, 1, 1);
    EXPECT_NE(voice, 0u);
    EXPECT_FALSE(audio.IsPlaying(voice));
    audio.SetGain(voice, 0.5f);
    audio.SetPaused(true);
    audio.Stop(voice);
    audio.DestroyBuffer(buffer);
    EXPECT_EQ(audio.Play(buffer, false, 1, 1), 0u);
}

/// Mixes a stretch and throws it away: a pause or stop fades out over the next few milliseconds.
void Settle(OpenAlAudioDevice& audio) {
    std::vector<std::int16_t> discarded(2 * 2048);
    audio.MixLoopback(discarded);
}

/// OpenAL dithers its output, so silence is a peak of a few steps.
constexpr int kSilence = 50;

/// The peak of the absolute sample values.
int Peak(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (const std::int16_t s : samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

TEST(OpenAlAudioDevice, PlaysABufferThatALoopbackDeviceHears) {
    AudioOptions options;
    options.loopback = true;
    options.maxVoices = 2;
    OpenAlAudioDevice audio(options);
    if (!audio.Available())
        GTEST_SKIP() << "OpenAL has no loopback device here";
    EXPECT_EQ(audio.MaxVoices(), 2);

    std::vector<std::int16_t> mixed(2 * 2048);
    ASSERT_TRUE(audio.MixLoopback(mixed));
    EXPECT_LT(Peak(mixed), kSilence);

    const auto buffer = audio.CreateBuffer(*DecodeSoundFile(ToneWav(1, 44100, 44100)));
    ASSERT_NE(buffer, 0u);
    const auto voice = audio.Play(buffer, false, 1, 1);
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(audio.IsPlaying(voice));
    audio.MixLoopback(mixed);
    EXPECT_GT(Peak(mixed), 2000);
    EXPECT_GT(audio.PlaybackSeconds(voice), 0.0f);

    // Two voices at most: a third sound finds none free.
    EXPECT_NE(audio.Play(buffer, true, 1, 1), 0u);
    EXPECT_EQ(audio.Play(buffer, true, 1, 1), 0u);

    audio.SetPaused(true);
    EXPECT_TRUE(audio.IsPlaying(voice));
    Settle(audio);
    audio.MixLoopback(mixed);
    EXPECT_LT(Peak(mixed), kSilence);
    audio.SetPaused(false);
    audio.MixLoopback(mixed);
    EXPECT_GT(Peak(mixed), 2000);

    audio.DestroyBuffer(buffer);
    EXPECT_FALSE(audio.IsPlaying(voice));
    Settle(audio);
    audio.MixLoopback(mixed);
    EXPECT_LT(Peak(mixed), kSilence);
}

}  // namespace
}  // namespace desktop
