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

    /// A placed or already loaded clip, else one from the loader; null (with an error) when none.
    static std::shared_ptr<AudioClip> Find(std::string_view address);
    static void Place(std::string address, std::shared_ptr<AudioClip> clip);
    static void SetLoader(std::function<std::shared_ptr<AudioClip>(std::string_view)> loader);

private:
    platform::IAudioDevice* device = nullptr;  // outlives the application and so every clip
};

}  // namespace engine
