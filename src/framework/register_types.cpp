/*
 * Hands the framework's component classes to the engine's type registry in one unconditional list,
 * with the save components last. Each class is passed as a template argument, so a component added
 * to the list also needs the header that defines it included here. The function keeps nothing
 * itself; what it adds goes into the registry the caller passes in.
 */
#include "framework/register_types.h"

#include "engine/core/object.h"
#include "framework/audio/music_service.h"
#include "framework/audio/sound_service.h"
#include "framework/commands/commands_invoker.h"
#include "framework/filecache/files_load_service.h"
#include "framework/loading/loader.h"
#include "framework/loading/service_loader.h"
#include "framework/loot/loot_drop_table.h"
#include "framework/localisation/localisation_manager.h"
#include "framework/network/network_manager.h"
#include "framework/pool/object_pool.h"
#include "framework/saves/google_play_save_storage.h"
#include "framework/saves/ios_save_storage.h"
#include "framework/saves/local_saved_storage.h"
#include "framework/saves/save_manager_legacy.h"
#include "framework/saves/save_service.h"
#include "framework/scenes/scene_loading_handler.h"
#include "framework/services/service.h"
#include "framework/utils/behaviour_helper.h"
#include "framework/utils/platform_utils.h"

namespace Vexmoor {

void RegisterFrameworkTypes(engine::TypeRegistry& types) {
    types.Register<ServiceClassBinder>();
    types.Register<ServiceInterfaceBinder>();
    types.Register<ProjectEntryPoint>();
    types.Register<Utils::TargetFrameRate>();
    types.Register<ServiceLoader>();
    types.Register<ServiceLoadingStep>();
    types.Register<ServiceLoaderProgressBar>();
    types.Register<SceneLoadingHandler>();
    types.Register<SceneLoadingComponent>();
    types.Register<LoaderWait>();
    types.Register<Loader>();
    types.Register<LoaderProgressBar>();
    types.Register<LocalisationManager>();
    types.Register<NetworkManager>();
    types.Register<Audio::SoundService>();
    types.Register<Audio::MusicService>();
    types.Register<FilesLoadService>();
    types.Register<AddressedAssetLoader>();
    types.Register<CommandsInvoker>();
    types.Register<LootDropTable>();
    // The first ObjectPool is the namespace and the second is the class inside it; the single name
    // would mean the namespace here.
    types.Register<ObjectPool::ObjectPool>();
    types.Register<Utils::BehaviourInstance>();

    // BaseStorage has no line of its own: the three storages below name it as their base in
    // Describe.
    types.Register<Saves::SaveService>();
    types.Register<Saves::SaveManagerLegacy>();
    types.Register<Saves::LocalSavedStorage>();
    // Both cloud storages are registered whatever the device is. One whose service is absent finds
    // a null backend when it synchronises and completes without success.
    types.Register<Saves::GooglePlaySaveStorage>();
    types.Register<Saves::IOSSaveStorage>();
}

}  // namespace Vexmoor
