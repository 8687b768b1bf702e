#pragma once

namespace engine {
class TypeRegistry;
}

namespace Vexmoor {

/// Registers every component of the framework, so that scene and template data can name them.
void RegisterFrameworkTypes(engine::TypeRegistry& types);

}  // namespace Vexmoor
