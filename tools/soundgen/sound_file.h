#pragma once

#include <optional>
#include <string>
#include <vector>

#include "synth.h"

namespace soundgen {

/// A sound as it lies in a file: its channels, de-interleaved.
struct SoundFile {
    int sampleRate = kSampleRate;
    std::vector<Signal> channels;
};

/// Writes 16-bit PCM WAV; false when the file can't be written.
bool WriteWav(const std::string& path, const std::vector<const Signal*>& channels);
std::optional<SoundFile> ReadSound(const std::string& path);

}  // namespace soundgen
