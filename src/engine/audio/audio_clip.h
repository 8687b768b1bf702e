#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio.h"

namespace engine {

/// A decoded sound held by the audio device. Without a device it still knows its length, when the
/// bytes could be decoded, so that playing it takes as long as it would.
class AudioClip {
public:
    AudioClip() = default;
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    std::string name;
    platform::SoundBufferId buffer = 0;  // 0: nothing to play on the device
    float length = 0;                    // seconds
    int channels = 0;
    int sampleRate = 0;

    /// Decodes a sound file through the running application's audio device; null when undecodable.
    static std::shared_ptr<AudioClip> FromBytes(std::string name, std::string_view bytes);
    static std::shared_ptr<AudioClip> FromPcm(std::string name, const platform::Pcm& pcm);
    /// A clip that the device reads from its file while it plays; null when the file is no sound.
    static std::shared_ptr<AudioClip> Streamed(std::string name, const std::string& path);

    /// The clip at an asset address; null (with an error) when there is none.
    static std::shared_ptr<AudioClip> Find(std::string_view address);

private:
    platform::IAudioDevice* device = nullptr;  // outlives the application and so every clip
};

}  // namespace engine
