#include "game/register_types.h"

#include "engine/records/describe.h"
#include "game/kit/object_pool.h"
#include "game/kit/singleton.h"
#include "game/kit/ui_animation.h"
#include "game/kit/ui_component_base.h"
#include "game/kit/worker.h"

namespace Vexmoor::Words {

void RegisterWordGameTypes(engine::TypeRegistry& types) {
    types.Register<PoolObject>();
    types.Register<RoutineStarter>();
    types.Register<WorkerBehaviour>();
    types.Register<UIComponentBase>();
    types.Register<UIAnimationBehaviour>();
    types.Register<UIAnimation>();
}

}  // namespace Vexmoor::Words
