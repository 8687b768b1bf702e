#pragma once

namespace engine {
class TypeRegistry;
}

namespace Vexmoor::Currency {

/// Registers the economy's services and views.
void RegisterEconomyTypes(engine::TypeRegistry& types);

}  // namespace Vexmoor::Currency
