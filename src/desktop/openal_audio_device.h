#pragma once

#include <memory>
#include <string>

#include "platform/audio.h"

namespace desktop {

struct AudioOptions {
    /// Empty opens the system's default output.
    std::string deviceName;
    /// Mixes into memory rather than to a sound card, so that a test can hear; see MixLoopback.
    bool loopback = false;
    int loopbackSampleRate = 44100;
    int maxVoices = 32;
};

/// Sound on OpenAL, with files decoded by libsndfile. When no output can be opened every call is
/// still accepted, and nothing is heard. Streamed sounds are fed by a thread of its own (by the
/// mixing itself on a loopback device).
class OpenAlAudioDevice : public platform::IAudioDevice {
public:
    explicit OpenAlAudioDevice(const AudioOptions& options = {});
    ~OpenAlAudioDevice() override;
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    bool Available() override;
    int MaxVoices() override;

    std::optional<platform::Pcm> Decode(std::span<const std::uint8_t> fileBytes) override;
    platform::SoundBufferId CreateBuffer(const platform::Pcm& pcm) override;
    std::optional<platform::StreamedSound> CreateStreamedBuffer(const std::string& path) override;
    void DestroyBuffer(platform::SoundBufferId buffer) override;

    platform::VoiceId Play(platform::SoundBufferId buffer, bool loop, float gain, float pitch) override;
    void Stop(platform::VoiceId voice) override;
    bool IsPlaying(platform::VoiceId voice) override;
    void SetGain(platform::VoiceId voice, float gain) override;
    float PlaybackSeconds(platform::VoiceId voice) override;
    void SetPaused(bool paused) override;

    /// With a loopback device, mixes the next stretch of what plays into interleaved 16-bit stereo;
    /// false for any other device.
    bool MixLoopback(std::span<std::int16_t> stereoSamples);

private:
    struct State;
    std::unique_ptr<State> state;
};

/// Decodes a WAV, OGG or FLAC file held in memory into 16-bit samples, at most two channels.
std::optional<platform::Pcm> DecodeSoundFile(std::span<const std::uint8_t> fileBytes);

}  // namespace desktop
