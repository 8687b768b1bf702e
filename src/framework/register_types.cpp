#include "framework/register_types.h"

#include "engine/core/object.h"
#include "framework/loading/loader.h"
#include "framework/localisation/localisation_manager.h"
#include "framework/network/network_manager.h"
#include "framework/services/service.h"

namespace Vexmoor {

void RegisterFrameworkTypes(engine::TypeRegistry& types) {
    types.Register<ServiceClassBinder>();
    types.Register<ServiceInterfaceBinder>();
    types.Register<ProjectEntryPoint>();
    types.Register<LoaderWait>();
    types.Register<Loader>();
    types.Register<LoaderProgressBar>();
    types.Register<LocalisationManager>();
    types.Register<NetworkManager>();
}

}  // namespace Vexmoor
