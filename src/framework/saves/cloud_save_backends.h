#pragma once

#include "engine/core/application.h"
#include "platform/key_value_store.h"
#include "platform/saved_games.h"

namespace Vexmoor::Saves {

/// The cloud services that the cloud storages talk to, set by whoever starts the game: the
/// device's own on a phone, the sandbox's stand-ins on the desktop. None: the device has no such
/// service, and the storage that needs it completes without success. Not owned here.
struct CloudSaveBackends {
    platform::ISavedGames* savedGames = nullptr;
    platform::IKeyValueStore* keyValueStore = nullptr;

    static CloudSaveBackends& Current() { return engine::Application::Current().State<CloudSaveBackends>(); }
};

}  // namespace Vexmoor::Saves
