#pragma once

namespace engine {
class TypeRegistry;
}

namespace Vexmoor {

/// Registers the framework's components and records, so that scene data can name them.
void RegisterFrameworkTypes(engine::TypeRegistry& types);

}  // namespace Vexmoor
