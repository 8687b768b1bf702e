#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

/// Decoded sound: interleaved 16-bit samples.
struct Pcm {
    int channels = 1;
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;
};

using SoundBufferId = std::uint32_t;
using VoiceId = std::uint32_t;

/// A sound that plays from its file a stretch at a time, and what the file's header says of it.
struct StreamedSound {
    SoundBufferId buffer = 0;
    int channels = 0;
    int sampleRate = 0;
    std::int64_t frames = 0;  // per channel
};

/// A sound device. Without one, every call is accepted and nothing is heard.
class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;

    virtual bool Available() = 0;
    /// How many sounds can play at once.
    virtual int MaxVoices() = 0;

    virtual std::optional<Pcm> Decode(std::span<const std::uint8_t> fileBytes) = 0;
    virtual SoundBufferId CreateBuffer(const Pcm& pcm) = 0;
    /// A buffer that reads and decodes its file only while it plays, a little ahead of what is
    /// heard, for long sounds such as music; it plays, loops and stops like any other. The file
    /// must stay in place while the buffer lives. Null when the file is not a sound it can read.
    virtual std::optional<StreamedSound> CreateStreamedBuffer(const std::string& path) = 0;
    virtual void DestroyBuffer(SoundBufferId buffer) = 0;

    /// 0 when no voice is free.
    virtual VoiceId Play(SoundBufferId buffer, bool loop, float gain, float pitch) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    /// Seconds played of the voice's buffer.
    virtual float PlaybackSeconds(VoiceId voice) = 0;
    /// Pauses or resumes everything (an advert over the game, the app in the background).
    virtual void SetPaused(bool paused) = 0;
};

}  // namespace platform
