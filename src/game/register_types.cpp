#include "game/register_types.h"

#include "engine/records/describe.h"
#include "game/hints/game_balance.h"
#include "game/progress/game_progress_service.h"

namespace Vexmoor::Words {

void RegisterWordGameTypes(engine::TypeRegistry& types) {
    types.Register<Glyphweave::GameBalance>();
    types.Register<Glyphweave::GameProgressService>();
}

}  // namespace Vexmoor::Words
