#include "engine/audio/audio_setup.h"

#include "engine/assets/assets.h"
#include "engine/audio/audio_source.h"
#include "platform/file_system.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& types) { types.Register<AudioSource>(); }

namespace {

/// Bytes above which a sound file plays from the file as it goes: a minute of music decoded whole
/// would hold 10 MB, and decoding it would hold up the start.
constexpr std::int64_t kStreamedAbove = 1 << 20;

std::shared_ptr<AudioClip> LoadClip(const std::string& path) {
    platform::IFileSystem& files = *Application::Current().Platform().files;
    if (files.FileSize(path).value_or(0) > kStreamedAbove) return AudioClip::Streamed(path, path);
    const auto bytes = files.ReadFile(path);
    return bytes ? AudioClip::FromBytes(path, *bytes) : nullptr;
}

}  // namespace

void InstallAudio(Application& app, Assets& assets) {
    assets.RegisterFileLoader<AudioClip>({".ogg", ".wav"}, &LoadClip);
    app.AddSystem<AudioSystem>();
}

}  // namespace engine
