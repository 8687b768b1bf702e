/*
 * Makes shared clips from encoded bytes, decoded samples or a path, and gives the device buffer
 * back when the last holder lets go. FromBytes decodes and passes the samples to FromPcm, while
 * Streamed lets the device read the path itself. Find goes through the application's Assets
 * instead. A clip may end up with buffer 0, which sources take as nothing to play on the device.
 */
#include "engine/audio/audio_clip.h"

#include "engine/assets/assets.h"

#include <map>

#include "base/log.h"
#include "engine/core/application.h"

namespace engine {
AudioClip::~AudioClip() {
    // The buffer belongs to this clip alone, which is why the class can't be copied: a second
    // owner would destroy it twice.
    if (device != nullptr && buffer != 0) device->DestroyBuffer(buffer);
}

std::shared_ptr<AudioClip> AudioClip::FromPcm(std::string name, const platform::Pcm& pcm) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->channels = pcm.channels;
    clip->sampleRate = pcm.sampleRate;
    if (pcm.channels > 0 && pcm.sampleRate > 0) {
        // The sample count covers all channels together, so it is divided by both: 88200 samples
        // in 2 channels at 44100 a second last 1 second. A zero channel count or rate skips this
        // and leaves the length at 0.
        clip->length = static_cast<float>(static_cast<double>(pcm.samples.size()) / pcm.channels / pcm.sampleRate);
    }
    platform::IAudioDevice* audio = Application::Current().Platform().audio;
    // A device that exists but isn't available still decodes in FromBytes, so the clip then has
    // its length but no buffer.
    if (audio != nullptr && audio->Available()) {
        clip->device = audio;
        clip->buffer = audio->CreateBuffer(pcm);
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::string_view bytes) {
    platform::IAudioDevice* audio = Application::Current().Platform().audio;
    if (audio == nullptr) {
        // No device at all: a silent clip, so that whoever plays it goes on.
        auto clip = std::make_shared<AudioClip>();
        clip->name = std::move(name);
        return clip;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto pcm = audio->Decode({data, bytes.size()});
    if (!pcm) {
        // The name is moved only on the way to FromPcm, so it is still whole for this message.
        base::Log::Error("AudioClip: can't decode \"{}\"", name);
        return nullptr;
    }
    return FromPcm(std::move(name), *pcm);
}

std::shared_ptr<AudioClip> AudioClip::Streamed(std::string name, const std::string& path) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    platform::IAudioDevice* audio = Application::Current().Platform().audio;
    if (audio == nullptr) return clip;
    const auto sound = audio->CreateStreamedBuffer(path);
    // Either no result or a zero buffer counts as failure, so with a device a streamed clip that
    // is returned has a buffer.
    if (!sound || sound->buffer == 0) {
        base::Log::Error("AudioClip: can't decode \"{}\"", clip->name);
        return nullptr;
    }
    clip->device = audio;
    clip->buffer = sound->buffer;
    clip->channels = sound->channels;
    clip->sampleRate = sound->sampleRate;
    if (sound->sampleRate > 0) {
        // Frames are counted once for all channels, so only the rate divides here, unlike in
        // FromPcm: 96000 frames at 48000 a second last 2 seconds.
        clip->length = static_cast<float>(static_cast<double>(sound->frames) / sound->sampleRate);
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Find(std::string_view address) {
    Assets* assets = Application::Current().FindSystem<Assets>();
    return assets ? assets->Load<AudioClip>(address) : nullptr;
}

}  // namespace engine
