/*
 * Moves signals between memory and sound files through libsndfile, which wants the channels
 * interleaved while the rest of the code keeps one Signal per channel. Failures come back as false
 * or an empty optional, not as exceptions, and the file handle closes on every path out.
 */
#include "sound_file.h"

#include <sndfile.h>

#include <memory>

namespace soundgen {

namespace {

// unique_ptr calls this only for a non-null handle, so a failed open never reaches sf_close.
struct Closer {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

}  // namespace

// The first channel sets the frame count, so the others must be at least as long.
bool WriteWav(const std::string& path, const std::vector<const Signal*>& channels) {
    if (channels.empty()) return false;
    const std::size_t frames = channels.front()->size();
    SF_INFO info{};
    info.samplerate = kSampleRate;
    info.channels = static_cast<int>(channels.size());
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    const std::unique_ptr<SNDFILE, Closer> file(sf_open(path.c_str(), SFM_WRITE, &info));
    if (!file) return false;
    std::vector<float> interleaved(frames * channels.size());
    // Stereo is laid out as left 0, right 0, left 1, right 1.
    for (std::size_t i = 0; i < frames; ++i)
        for (std::size_t c = 0; c < channels.size(); ++c) interleaved[i * channels.size() + c] = (*channels[c])[i];
    return sf_writef_float(file.get(), interleaved.data(), static_cast<sf_count_t>(frames)) == static_cast<sf_count_t>(frames);
}

std::optional<SoundFile> ReadSound(const std::string& path) {
    // libsndfile expects the format field to be zero before it opens a file for reading.
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, Closer> file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file || info.channels <= 0 || info.frames <= 0) return std::nullopt;
    const auto channels = static_cast<std::size_t>(info.channels);
    std::vector<float> interleaved(static_cast<std::size_t>(info.frames) * channels);
    const sf_count_t read = sf_readf_float(file.get(), interleaved.data(), info.frames);
    // A file that ends before its stated length is refused whole, not returned in part.
    if (read != info.frames) return std::nullopt;
    SoundFile sound;
    sound.sampleRate = info.samplerate;
    sound.channels.assign(channels, Signal(static_cast<std::size_t>(info.frames)));
    for (std::size_t i = 0; i < static_cast<std::size_t>(info.frames); ++i)
        for (std::size_t c = 0; c < channels; ++c) sound.channels[c][i] = interleaved[i * channels + c];
    return sound;
}

}  // namespace soundgen
