/*
 * Builds a whole WAV file in memory, a 44-byte header and then the samples frame by frame with the
 * channels interleaved, so a test needs no sound file on disk.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace test {

// Takes at most 4 bytes: a fifth would shift a 32-bit value by 32, which is undefined.
inline void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

/// A 16-bit PCM WAV file of a 440 Hz tone at half of full scale (the second channel inverted).
inline std::vector<std::uint8_t> ToneWav(int channels, int sampleRate, int frames) {
    std::vector<std::uint8_t> wav;
    const auto tag = [&](const char* text) { wav.insert(wav.end(), text, text + 4); };
    const auto dataBytes = static_cast<std::uint32_t>(frames * channels * 2);
    tag("RIFF");
    // The RIFF size leaves out its own first 8 bytes, so 44 - 8 = 36 plus the data.
    PutLittleEndian(wav, 36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    PutLittleEndian(wav, 16, 4);
    PutLittleEndian(wav, 1, 2);
    PutLittleEndian(wav, static_cast<std::uint32_t>(channels), 2);
    PutLittleEndian(wav, static_cast<std::uint32_t>(sampleRate), 4);
    PutLittleEndian(wav, static_cast<std::uint32_t>(sampleRate * channels * 2), 4);
    PutLittleEndian(wav, static_cast<std::uint32_t>(channels * 2), 2);
    PutLittleEndian(wav, 16, 2);
    tag("data");
    PutLittleEndian(wav, dataBytes, 4);
    for (int frame = 0; frame < frames; ++frame) {
        const double phase = 2 * std::numbers::pi * 440.0 * frame / sampleRate;
        const auto sample = static_cast<std::int16_t>(std::lround(16384 * std::sin(phase)));
        // The cast keeps the two's complement bits, so -1 is written as FF FF.
        for (int c = 0; c < channels; ++c) PutLittleEndian(wav, static_cast<std::uint16_t>(c == 0 ? sample : -sample), 2);
    }
    return wav;
}

}  // namespace test
