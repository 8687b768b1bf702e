#pragma once

namespace engine {
class TypeRegistry;
}

namespace Vexmoor::Support {

/// Registers the version audit, the support e-mail and the developer tools.
void RegisterSupportTypes(engine::TypeRegistry& types);

}  // namespace Vexmoor::Support
