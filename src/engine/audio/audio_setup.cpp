#include "engine/audio/audio_setup.h"

#include "engine/assets/assets.h"
#include "engine/audio/audio_source.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& types) { types.Register<AudioSource>(); }

void InstallAudio(Application& app, Assets& assets) {
    assets.RegisterLoader<AudioClip>({".ogg", ".wav"}, [](const std::string& path, const std::string& bytes) {
        return AudioClip::FromBytes(path, bytes);
    });
    app.AddSystem<AudioSystem>();
}

}  // namespace engine
