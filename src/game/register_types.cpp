#include "game/register_types.h"

#include "engine/records/describe.h"

namespace Vexmoor::Words {

void RegisterWordGameTypes(engine::TypeRegistry& types) {
    static_cast<void>(types);
}

}  // namespace Vexmoor::Words
