/*
 * Holds the recipes for the effects and the music, and turns them into finished signals. Effects()
 * only describes: each entry carries a function that adds notes to an empty signal when Render
 * calls it. Render and CalmLoop share one pattern: lay down the notes, filter and add reverb,
 * measure the loudness, scale to the target, then throw if the peak is over its limit. The melody
 * and the noise come from fixed seeds, so the same code gives the same notes each time.
 */
#include "sound_book.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "measure.h"

namespace soundgen {

namespace {

/// Notes one after another, `gap` seconds apart, each a little softer than the last by `fall`.
void Run(Signal& out, const Timbre& timbre, std::initializer_list<const char*> notes, double start, double gap,
         double gain, double fall = 0.85) {
    // The gain is multiplied after each note, so 0.8 with the default fall gives 0.8, 0.68, 0.578.
    // A fall of 1 keeps the notes level and one above 1 makes them grow.
    double at = start;
    for (const char* note : notes) {
        AddNote(out, timbre, at, Pitch(note), gain);
        at += gap;
        gain *= fall;
    }
}

/// A chime whose partials fade faster, for a brighter, shorter ring.
Timbre ShortChime(double factor) {
    Timbre t = Chime();
    // Chime() returns a fresh value, so only this copy changes. AddNote takes its ring from the
    // longest decay, so a factor of 0.5 also halves the time the note is rendered for.
    for (auto& p : t.partials) p.decay *= factor;
    return t;
}

/// A wooden tap that stops almost at once: ticks and clicks.
Timbre Tap() {
    Timbre t = Marimba();
    // The longest decay drops from 0.11 s to 0.0385 s, which makes the whole ring about 0.27 s.
    for (auto& p : t.partials) p.decay *= 0.35;
    return t;
}

/// A filling bar: soft shimmering tones stepping up the scale, each overlapping the next, over the
/// half-second that the bar takes to fill.
void Ladder(Signal& out, std::initializer_list<const char*> notes) {
    double at = 0;
    for (const char* note : notes) {
        AddTone(out, at, 0.2, Pitch(note), 0.4, 14);
        at += 0.085;
    }
    // The loop has already stepped past the last note, so one step is taken back to sound the
    // chime together with the last tone: with five notes, at 0.34 s. The list must not be empty,
    // as its last element is read here.
    AddNote(out, ShortChime(0.4), at - 0.085, Pitch(*(notes.end() - 1)), 0.25);
}

/// Two rising chimes, the second a fourth or fifth above, over a soft wooden tap: a found word.
Effect FoundWord(int number, const char* low, const char* high) {
    // The lambda keeps the two pointers, not the text, and runs later, when the effect is
    // rendered. The names must therefore outlive the returned Effect, as string literals do.
    return {"word_extra_" + std::to_string(number), 0.4, [low, high](Signal& s) {
                AddNote(s, Marimba(), 0, Pitch(low), 0.5);
                AddNote(s, ShortChime(0.5), 0.0, Pitch(low), 0.7);
                AddNote(s, ShortChime(0.5), 0.085, Pitch(high), 0.8);
            }};
}

}  // namespace

// Only the balance between the gains inside one effect matters, because Render scales the sum to a
// common loudness. The length cuts off whatever still rings after it, and an optional last value
// replaces the default low-pass cutoff. Each name also becomes the name of the WAV file, so it
// must be unique or one sound overwrites another.
std::vector<Effect> Effects() {
    std::vector<Effect> book;
    book.push_back({"letter-selected", 0.22, [](Signal& s) {
                        AddNote(s, Marimba(), 0, Pitch("G5"), 1);
                        AddNote(s, ShortChime(0.25), 0, Pitch("G6"), 0.15);
                    }});
    // The cutoff of 2500 Hz, well below the default, takes the brightness off the repeated note.
    book.push_back({"word-already-found", 0.32, [](Signal& s) {
                        AddNote(s, Marimba(), 0, Pitch("E4"), 1);
                        AddNote(s, Marimba(), 0.11, Pitch("E4"), 0.8);
                    }, 2500});
    book.push_back({"word-invalid", 0.38, [](Signal& s) {
                        AddNote(s, Marimba(), 0, Pitch("D4"), 1);
                        AddNote(s, Marimba(), 0.13, Pitch("C4"), 0.9);
                    }, 1800});
    book.push_back({"word_extra", 0.42, [](Signal& s) {
                        Run(s, ShortChime(0.45), {"C6", "E6", "G6"}, 0, 0.05, 0.8);
                        AddNote(s, Marimba(), 0, Pitch("G5"), 0.35);
                    }});
    book.push_back(FoundWord(1, "C5", "G5"));
    book.push_back(FoundWord(2, "D5", "A5"));
    book.push_back(FoundWord(3, "E5", "C6"));
    book.push_back(FoundWord(4, "G5", "D6"));
    book.push_back({"hint_random_used", 0.4, [](Signal& s) {
                        Run(s, ShortChime(0.4), {"G5", "A5", "C6", "D6"}, 0, 0.05, 0.8);
                        AddSwish(s, 0, 0.3, 2000, 6000, 0.12, 11);
                    }});
    book.push_back({"hint_multi_used", 0.45, [](Signal& s) {
                        Run(s, ShortChime(0.4), {"C5", "E5", "G5", "A5", "C6", "E6"}, 0, 0.04, 0.8, 0.9);
                        AddSwish(s, 0, 0.35, 1500, 7000, 0.14, 23);
                    }});
    book.push_back({"hint_target_used", 0.35, [](Signal& s) {
                        AddNote(s, Marimba(), 0, Pitch("A5"), 0.8);
                        AddNote(s, ShortChime(0.5), 0.07, Pitch("E6"), 0.8);
                    }});
    book.push_back({"coins-awarded", 0.4, [](Signal& s) {
                        AddNote(s, ShortChime(0.35), 0, Pitch("E6"), 0.8);
                        AddNote(s, ShortChime(0.35), 0.07, Pitch("A6"), 0.8);
                        AddNote(s, ShortChime(0.3), 0.15, Pitch("E6"), 0.35);
                    }});
    book.push_back({"coins_added", 0.25, [](Signal& s) {
                        AddNote(s, ShortChime(0.3), 0, Pitch("G6"), 0.8);
                        AddNote(s, Marimba(), 0, Pitch("G5"), 0.4);
                    }});
    // The chime enters at 0.1 s while the tone, which ends at 0.16 s, is already falling, so the
    // two run into each other.
    book.push_back({"sun_coin_added", 0.35, [](Signal& s) {
                        AddTone(s, 0, 0.16, Pitch("C6"), 0.25);
                        AddNote(s, ShortChime(0.45), 0.1, Pitch("G6"), 0.6);
                    }});
    book.push_back({"stuff_added", 0.3, [](Signal& s) {
                        AddNote(s, Marimba(), 0, Pitch("D5"), 1);
                        AddNote(s, Marimba(), 0.07, Pitch("A5"), 0.9);
                    }});
    // With 0.03 s between notes and no fall in gain, the first three are heard almost as one
    // strummed chord before the top note at 0.12 s.
    book.push_back({"theme_pick", 0.5, [](Signal& s) {
                        Run(s, ShortChime(0.7), {"C5", "E5", "G5"}, 0, 0.03, 0.6, 1);
                        AddNote(s, ShortChime(0.6), 0.12, Pitch("C6"), 0.7);
                    }});
    book.push_back({"reward_collect", 0.45, [](Signal& s) {
                        Run(s, ShortChime(0.5), {"G5", "C6", "E6", "G6"}, 0, 0.06, 0.8, 0.9);
                    }});
    // Noise alone, with no pitched note. The fixed seed makes the same noise on each render.
    book.push_back({"map_sweep", 0.3, [](Signal& s) { AddSwish(s, 0, 0.28, 500, 1800, 1, 7); }, 3000});
    // The last note of the run starts at 0.36 s and the closing chord at 0.5 s. Keys would ring
    // for 9.8 s, so the length of 1.45 s is what ends this sound.
    book.push_back({"level_completed", 1.45, [](Signal& s) {
                        AddNote(s, Keys(), 0, Pitch("C4"), 0.45);
                        AddNote(s, Keys(), 0, Pitch("G4"), 0.35);
                        Run(s, Chime(), {"C5", "E5", "G5", "C6", "E6"}, 0, 0.09, 0.55, 0.95);
                        for (const char* note : {"C6", "E6", "G6"}) AddNote(s, Chime(), 0.5, Pitch(note), 0.3);
                        for (const char* note : {"C5", "E5", "A5"}) AddNote(s, Keys(), 0.5, Pitch(note), 0.25);
                    }});
    // A fall above 1 makes the taps grow with the rising scale, from 0.6 to about 0.88 on the
    // sixth.
    book.push_back({"level_score", 0.55, [](Signal& s) {
                        Run(s, Tap(), {"C5", "D5", "E5", "G5", "A5", "C6"}, 0, 0.08, 0.6, 1.08);
                    }});
    book.push_back({"scorebar_1", 0.55, [](Signal& s) {
                        Ladder(s, {"C5", "D5", "E5", "G5", "A5"});
                    }});
    book.push_back({"scorebar_2", 0.55, [](Signal& s) {
                        Ladder(s, {"E5", "G5", "A5", "C6", "D6"});
                    }});
    book.push_back({"level_reward_count", 0.35, [](Signal& s) {
                        AddNote(s, ShortChime(0.35), 0, Pitch("E6"), 0.6);
                        AddNote(s, ShortChime(0.35), 0.05, Pitch("G6"), 0.5);
                    }});
    book.push_back({"button_click", 0.14, [](Signal& s) {
                        AddNote(s, Tap(), 0, Pitch("C6"), 1);
                    }, 5000});
    return book;
}

// The order matters. Cutting to length comes first, so the later steps work on the final span. The
// fade follows the reverb, because the reverb's tail would otherwise stop abruptly at the end.
// Loudness is measured after everything that shapes the sound, and the peak only after scaling, so
// both describe the samples that are returned.
Signal Render(const Effect& effect) {
    Signal sound;
    effect.notes(sound);
    Resize(sound, effect.length);
    LowPass(sound, effect.lowPassHz);
    HighPass(sound, 60);
    Reverb(sound, {0.6, 0.45, 0.12, 0});
    // A quarter of the length limits the fade-out for short sounds: 0.14 s gives 0.035 s, while
    // anything from 0.32 s up gets the full 0.08 s.
    FadeEdges(sound, 0.002, std::min(0.08, effect.length / 4));
    // The difference in decibels becomes a factor: a sound measured at -26 against a target of -20
    // is multiplied by about 2.
    Scale(sound, std::pow(10.0, (kEffectLoudnessDb - Loudness(sound)) / 20));
    if (Peak(sound) > kEffectPeakLimit) throw std::runtime_error(effect.name + " peaks too high at its loudness");
    return sound;
}

namespace {

constexpr double kBeat = 0.75;  // seconds: 80 beats a minute
constexpr double kChordLength = 8 * kBeat;
constexpr int kChords = 8;
constexpr double kLoopLength = kChords * kChordLength;  // 48 s

// One bass note and four held notes above it, as names that Pitch can read.
struct Chord {
    const char* bass;
    std::array<const char*, 4> pad;
};

// The number of rows must equal kChords. With too few, the array still compiles but the remaining
// chords hold null names.
constexpr std::array<Chord, kChords> kProgression{{
    {"C3", {"G3", "C4", "D4", "E4"}},
    {"A2", {"G3", "C4", "E4", "A4"}},
    {"D3", {"A3", "C4", "E4", "G4"}},
    {"G2", {"A3", "D4", "E4", "G4"}},
    {"C3", {"G3", "C4", "E4", "A4"}},
    {"A2", {"A3", "C4", "E4", "G4"}},
    {"E3", {"G3", "A3", "D4", "E4"}},
    {"G2", {"G3", "A3", "D4", "G4"}},
}};

// Ordered from low to high, because Walk moves by index and a step of one must be the neighbouring
// note.
constexpr std::array<const char*, 7> kMelodyNotes{"C5", "D5", "E5", "G5", "A5", "C6", "D6"};
/// Where in a chord's eight beats the melody sounds, one pattern per chord.
constexpr std::array<std::array<double, 4>, 4> kRhythms{{
    {0, 1.5, 3, 6},
    {0.5, 2, 4, -1},
    {0, 3, 4.5, 5.5},
    {1, 2.5, 5, 6.5},
}};

/// A repeatable walk over the scale: the same melody on every build.
class Walk {
public:
    // Advances the state shared with Gain, so adding, dropping or swapping a call to either
    // changes the rest of the melody. The upper bits are used because the low bits of such a
    // generator repeat after short cycles. At either end of the scale the clamp holds the walk:
    // from position 0, a move of -2 stays at 0.
    int Step() {
        state = state * 1103515245U + 12345U;
        const int move = static_cast<int>((state >> 16) % 5) - 2;  // -2 to +2 scale steps
        position = std::clamp(position + move, 0, static_cast<int>(kMelodyNotes.size()) - 1);
        return position;
    }
    // Ranges from 0.15 to just under 0.23, so no two neighbouring notes need be equally loud.
    double Gain() {
        state = state * 1103515245U + 12345U;
        return 0.15 + 0.08 * static_cast<double>((state >> 16) % 100) / 100.0;
    }

private:
    std::uint32_t state = 2027;
    // Index 2 is E5, the place the walk sets out from; that note is heard first only if the first
    // move is 0.
    int position = 2;
};

}  // namespace

// Notes are written past the end of the loop on purpose, and Fold later adds that overhang to the
// beginning. The last chord starts at 42 s and its pad lasts 7.8 s, so its final 1.8 s sound over
// the opening of the first chord, just as each other chord overlaps its successor.
MusicLoop CalmLoop() {
    Signal left;
    Signal right;
    const auto both = [&](const auto& add, double leftGain, double rightGain) {
        add(left, leftGain);
        add(right, rightGain);
    };
    Walk walk;
    for (int c = 0; c < kChords; ++c) {
        const Chord& chord = kProgression[static_cast<std::size_t>(c)];
        const double at = c * kChordLength;
        for (std::size_t n = 0; n < chord.pad.size(); ++n) {
            // Alternate pad notes lean right and left: even ones get 0.85 and 1.0, odd ones 1.0
            // and 0.85. The two gains add up to 1.85 either way.
            const double pan = n % 2 == 0 ? 0.85 : 1.0;
            both([&](Signal& s, double g) { AddPad(s, at, kChordLength + 1.8, Pitch(chord.pad[n]), 0.09 * g, 1.2, 1.8); },
                 pan, 1.85 - pan);
        }
        for (int bar = 0; bar < 2; ++bar) {
            both([&](Signal& s, double g) { AddNote(s, Keys(), at + bar * 4 * kBeat, Pitch(chord.bass), 0.16 * g); }, 1, 1);
        }
        // Eight chords run through the four patterns twice.
        for (const double beat : kRhythms[static_cast<std::size_t>(c) % kRhythms.size()]) {
            // A negative beat is a rest. It is skipped before the walk is touched, so it uses up
            // no melody step.
            if (beat < 0) continue;
            // Pitch and gain are drawn once, outside the lambda, because `both` calls it for each
            // channel and the two sides would otherwise play different notes.
            const double frequency = Pitch(kMelodyNotes[static_cast<std::size_t>(walk.Step())]);
            const double gain = walk.Gain();
            both([&](Signal& s, double g) { AddNote(s, Keys(), at + beat * kBeat, frequency, gain * g); }, 0.8, 1);
        }
    }
    const std::size_t period = Samples(kLoopLength);
    // The inner lambda holds its own copy of the spread, so it stays valid after `chain` returns.
    // Spreads of 0 and 23 give the channels different reverb delays, which widens the sound.
    const auto chain = [](int spread) {
        return [spread](Signal& s) {
            LowPass(s, 3200);
            HighPass(s, 40);
            Reverb(s, {0.84, 0.5, 0.45, spread});
        };
    };
    MusicLoop loop{"music_calm", {ProcessLoop(Fold(left, period), chain(0)), ProcessLoop(Fold(right, period), chain(23))}};
    // Both channels get one gain, taken from their average, so the balance between left and right
    // survives the scaling.
    Signal middle(period);
    for (std::size_t i = 0; i < period; ++i) middle[i] = 0.5F * (loop.sound.left[i] + loop.sound.right[i]);
    const double gain = std::pow(10.0, (kMusicLoudnessDb - Loudness(middle)) / 20);
    Scale(loop.sound.left, gain);
    Scale(loop.sound.right, gain);
    // Checked on each channel, not on the average, since one side can peak higher than the average
    // does.
    if (std::max(Peak(loop.sound.left), Peak(loop.sound.right)) > kMusicPeakLimit)
        throw std::runtime_error("the music peaks too high at its loudness");
    return loop;
}

}  // namespace soundgen
