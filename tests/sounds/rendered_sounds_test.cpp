/*
 * Measures the sound files left by the build and holds them to limits on length, loudness, peak,
 * key and edges. Effects are judged one by one, while the music is judged by channel, against the
 * quietest effect and at the join of its end with its start. Levels are in decibels relative to
 * full scale, so a quieter sound has a lower, more negative number. The measured figures are also
 * printed, which helps when a limit fails.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/soundgen/measure.h"
#include "tools/soundgen/sound_file.h"

namespace {

namespace fs = std::filesystem;
using soundgen::Decibels;

const std::string kMusic = "music_calm";

/// The share of a sound's tonal energy that lies on C, D, E, G and A: the key every sound keeps to.
double InKey(const soundgen::Signal& signal) {
    const auto classes = soundgen::PitchClasses(signal);
    // The indexes are semitones above C: D is 2, E is 4, G is 7 and A is 9.
    return classes[0] + classes[2] + classes[4] + classes[7] + classes[9];
}

/// Every effect as the build left it, read back from its file.
std::vector<std::pair<std::string, soundgen::SoundFile>> RenderedEffects() {
    std::vector<std::pair<std::string, soundgen::SoundFile>> effects;
    for (const auto& entry : fs::directory_iterator(GLYPHWEAVE_SOUNDS_DIR)) {
        if (entry.path().extension() != ".wav" || entry.path().stem() == kMusic) continue;
        auto sound = soundgen::ReadSound(entry.path().string());
        // A fatal assertion needs a function that returns void, so an unreadable file fails the
        // calling test here and is left out of the list.
        EXPECT_TRUE(sound) << entry.path();
        if (sound) effects.emplace_back(entry.path().stem().string(), std::move(*sound));
    }
    // Directory order is unspecified; sorting keeps the printed table the same from run to run.
    std::sort(effects.begin(), effects.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return effects;
}

TEST(RenderedSounds, EveryEffectIsShortSoftAtBothEdgesUnderThePeakLimitAndAsLoudAsTheOthers) {
    const auto effects = RenderedEffects();
    ASSERT_GE(effects.size(), 24U);
    for (const auto& [name, file] : effects) {
        SCOPED_TRACE(name);
        ASSERT_EQ(file.channels.size(), 1U);
        EXPECT_EQ(file.sampleRate, 44100);
        const soundgen::Signal& s = file.channels.front();
        const double seconds = static_cast<double>(s.size()) / file.sampleRate;
        EXPECT_LE(seconds, name == "level_completed" ? 1.5 : 0.6);
        const double loudness = soundgen::Loudness(s);
        const double inKey = InKey(s);
        std::printf("%-20s %.2f s  loudness %.1f dBFS  peak %.1f dBFS  in key %.0f%%\n", name.c_str(), seconds, loudness,
                    Decibels(soundgen::Peak(s)), 100 * inKey);
        EXPECT_NEAR(loudness, -20, 1.0);
        if (name != "map_sweep") {
            EXPECT_GE(inKey, 0.9) << "a breath of noise has no key; every other sound has";
        }
        // A peak of 0.4 is about -8 dBFS, as 20 · log10(0.4) is -7.96.
        EXPECT_LE(soundgen::Peak(s), 0.4) << "peak " << Decibels(soundgen::Peak(s)) << " dBFS";
        // A click is a step at an edge: the first and last samples are silent, the first
        // millisecond rises well under the sound's level and the last 10 ms have died away.
        EXPECT_LT(std::abs(s.front()), 0.001);
        EXPECT_LT(std::abs(s.back()), 0.001);
        // The limit follows the sound's own level: at a loudness of -20 the first millisecond has
        // to stay below -35.
        EXPECT_LT(soundgen::EdgeLevel(s, 0.001, false), loudness - 15);
        EXPECT_LT(soundgen::EdgeLevel(s, 0.01, true), -50);
    }
}

TEST(RenderedSounds, TheMusicLoopJoinsWithoutAStepAndStaysWellBelowTheEffects) {
    const auto music = soundgen::ReadSound((fs::path(GLYPHWEAVE_SOUNDS_DIR) / (kMusic + ".wav")).string());
    ASSERT_TRUE(music);
    ASSERT_EQ(music->channels.size(), 2U);
    const double seconds = static_cast<double>(music->channels[0].size()) / music->sampleRate;
    EXPECT_GE(seconds, 30);
    EXPECT_LE(seconds, 60);
    double quietestEffect = 0;
    for (const auto& [name, file] : RenderedEffects()) quietestEffect = std::min(quietestEffect, soundgen::Loudness(file.channels[0]));
    soundgen::Signal middle(music->channels[0].size());
    // The mean of left and right; halving the sum keeps it within the range of the two channels.
    for (std::size_t i = 0; i < middle.size(); ++i) middle[i] = 0.5F * (music->channels[0][i] + music->channels[1][i]);
    const double inKey = InKey(middle);
    EXPECT_GE(inKey, 0.9);
    std::printf("music: %.1f s, in key %.0f%%, loudest 100 ms %.1f dBFS against the quietest effect's %.1f dBFS\n",
                seconds, 100 * inKey, soundgen::Loudness(middle), quietestEffect);
    for (const auto& channel : music->channels) {
        // The join is compared with the steps and level changes found elsewhere in the same
        // channel, so the limit follows the music and is not a fixed number.
        const auto join = soundgen::MeasureJoin(channel);
        std::printf("join: step %.5f (largest steps %.5f), level change %.1f dB (elsewhere up to %.1f dB)\n",
                    join.joinStep, join.typicalLargeStep, join.joinLevelChangeDb, join.largestOtherLevelChangeDb);
        EXPECT_LE(join.joinStep, join.typicalLargeStep) << "the jump from the end back to the start";
        EXPECT_LE(join.joinLevelChangeDb, join.largestOtherLevelChangeDb) << "the change of level across the join";
        EXPECT_GT(join.levelAtJoinDb, -50) << "the loop sounds through its join, it does not fade out";
        // With the quietest effect at -20.5, each channel may reach at most -30.5.
        EXPECT_LE(soundgen::Loudness(channel), quietestEffect - 10);
        EXPECT_LE(soundgen::Peak(channel), 0.2);
    }
}

}  // namespace
