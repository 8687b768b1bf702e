#pragma once

namespace engine {
class TypeRegistry;
}

namespace Vexmoor::Analytics {

/// Registers the analytics service, its adapters and their records.
void RegisterAnalyticsTypes(engine::TypeRegistry& types);

}  // namespace Vexmoor::Analytics
