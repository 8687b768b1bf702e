#pragma once

namespace engine {

class Application;
class Assets;
class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& types);
/// The audio system, and clips read from .wav and .ogg assets by address.
void InstallAudio(Application& app, Assets& assets);

}  // namespace engine
