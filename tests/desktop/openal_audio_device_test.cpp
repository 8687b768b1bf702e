#include "desktop/openal_audio_device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include <fstream>

#include "tests/desktop/temp_folder.h"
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

TEST(OpenAlAudioDevice, ReadsOnlyTheHeaderOfAStreamedFile) {
    testing::TempFolder folder;
    const auto write = [&](const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                             static_cast<std::streamsize>(bytes.size()));
        return folder / name;
    };
    AudioOptions options;
    options.deviceName = "no such sound device";
    OpenAlAudioDevice audio(options);
    const auto tone = audio.CreateStreamedBuffer(write("tone.wav", ToneWav(2, 22050, 5000)));
    ASSERT_TRUE(tone.has_value());
    EXPECT_NE(tone->buffer, 0u);
    EXPECT_EQ(tone->channels, 2);
    EXPECT_EQ(tone->sampleRate, 22050);
    EXPECT_EQ(tone->frames, 5000);
    EXPECT_NE(audio.Play(tone->buffer, true, 1, 1), 0u);
    audio.DestroyBuffer(tone->buffer);
    EXPECT_EQ(audio.Play(tone->buffer, true, 1, 1), 0u);

    EXPECT_FALSE(audio.CreateStreamedBuffer(write("noise.wav", {1, 2, 3, 4, 5, 6, 7, 8})).has_value());
    EXPECT_FALSE(audio.CreateStreamedBuffer(folder / "missing.wav").has_value());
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

/// Mixes `frames` stereo frames of what plays.
std::vector<std::int16_t> Mix(OpenAlAudioDevice& audio, std::size_t frames) {
    std::vector<std::int16_t> mixed(2 * frames);
    audio.MixLoopback(mixed);
    return mixed;
}

/// The largest difference between two stretches of mixed samples.
int Difference(std::span<const std::int16_t> a, std::span<const std::int16_t> b) {
    int most = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        most = std::max(most, std::abs(a[i] - b[i]));
    return most;
}

TEST(OpenAlAudioDevice, AStreamedFileSoundsAsItsDecodedBufferAndLoopsWithoutAGap) {
    AudioOptions options;
    options.loopback = true;
    OpenAlAudioDevice audio(options);
    if (!audio.Available())
        GTEST_SKIP() << "OpenAL has no loopback device here";
    // Long enough to need feeding several times over: 2.3 s at 44.1 kHz.
    constexpr std::size_t kFrames = 100000;
    const auto wav = ToneWav(1, 44100, static_cast<int>(kFrames));
    testing::TempFolder folder;
    std::ofstream(folder / "long.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    const auto decoded = audio.CreateBuffer(*DecodeSoundFile(wav));
    const auto streamed = audio.CreateStreamedBuffer(folder / "long.wav");
    ASSERT_TRUE(streamed.has_value());

    constexpr std::size_t kTail = 1024;  // frames mixed past the end
    const auto once = audio.Play(decoded, false, 1, 1);
    const auto heard = Mix(audio, kFrames + kTail);
    audio.Stop(once);
    Settle(audio);

    const auto looped = audio.Play(streamed->buffer, true, 1, 1);
    ASSERT_NE(looped, 0u);
    const auto first = Mix(audio, kFrames);
    EXPECT_LT(Difference(first, heard), kSilence);
    // Round again, from the start, without a gap or a skip.
    // Round again, from the start, without a gap or a skip. What is heard lags the voice by the
    // mixer's few frames, so the seam lies just inside the second round: its first samples are the
    // end of the file, which the single play heard after its length.
    const auto second = Mix(audio, kFrames);
    std::vector<std::int16_t> expected(heard.begin(), heard.begin() + 2 * kFrames);
    for (std::size_t i = 0; i < 2 * kTail; ++i)
        expected[i] = static_cast<std::int16_t>(expected[i] + heard[2 * kFrames + i]);
    EXPECT_LT(Difference(second, expected), 2 * kSilence);
    EXPECT_TRUE(audio.IsPlaying(looped));
    Mix(audio, kFrames / 4);
    EXPECT_NEAR(audio.PlaybackSeconds(looped), kFrames / 4 / 44100.0, 0.05);
    audio.Stop(looped);
    Settle(audio);

    // Played once, it ends with the file.
    const auto single = audio.Play(streamed->buffer, false, 1, 1);
    EXPECT_LT(Difference(Mix(audio, kFrames + kTail), heard), kSilence);
    Mix(audio, 4096);
    EXPECT_FALSE(audio.IsPlaying(single));
    EXPECT_LT(Peak(Mix(audio, 4096)), kSilence);

    // Paused, it stays silent however long the mixing goes on, and goes on where it was.
    const auto paused = audio.Play(streamed->buffer, false, 1, 1);
    Mix(audio, kFrames / 2);
    audio.SetPaused(true);
    Settle(audio);
    EXPECT_LT(Peak(Mix(audio, kFrames)), kSilence);
    EXPECT_TRUE(audio.IsPlaying(paused));
    audio.SetPaused(false);
    EXPECT_GT(Peak(Mix(audio, 4096)), 2000);
    audio.DestroyBuffer(streamed->buffer);
    EXPECT_FALSE(audio.IsPlaying(paused));
}

}  // namespace
}  // namespace desktop
