#include "support/register_types.h"

#include "engine/records/describe.h"

namespace Vexmoor::Support {

void RegisterSupportTypes(engine::TypeRegistry& types) {
    static_cast<void>(types);
}

}  // namespace Vexmoor::Support
