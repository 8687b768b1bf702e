/*
 * Keeps a map from type descriptions to component references and does everything else through it:
 * binding climbs a component's class chain for its bind attribute and writes an entry, and
 * resolving reads entries into the fields marked for injection. Resolving copies what is bound at
 * that moment, so services must be bound before their users are resolved, and users resolved again
 * after a rebind.
 */
#include "framework/services/service_locator.h"

#include <fmt/format.h>

#include <any>

#include "base/log.h"
#include "engine/core/application.h"

namespace Vexmoor {
namespace {

struct Binding {
    engine::Ref<engine::Component> instance;
};

/// The registry's entries live in the running application, so a restarted game starts empty.
struct Registry {
    std::map<const engine::TypeInfo*, Binding> _services;
};

Registry& TheRegistry() { return engine::Application::Current().State<Registry>(); }

}  // namespace

void ServiceLocator::Bind(const engine::TypeInfo& type, engine::Component* instance) {
    auto& services = TheRegistry()._services;
    const bool known = services.contains(&type);
    base::Log::Info("ServiceLocator: Bind {}{}", known ? "override " : "new ", type.fullName);
    // The address of the type description is the key, so a second bind under one type replaces the
    // first component.
    services[&type] = Binding{instance};
}

void ServiceLocator::Unbind(const engine::TypeInfo& type) {
    base::Log::Info("ServiceLocator: Unbind {}", type.fullName);
    TheRegistry()._services.erase(&type);
}

// Tests for the entry, not the component: a type bound with a null instance counts as bound, and
// Get then returns null without a warning.
bool ServiceLocator::IsBind(const engine::TypeInfo& type) { return TheRegistry()._services.contains(&type); }

engine::Component* ServiceLocator::Get(const engine::TypeInfo& type, bool withoutWarnings) {
    const auto& services = TheRegistry()._services;
    const auto found = services.find(&type);
    if (found == services.end()) {
        if (!withoutWarnings) base::Log::Warning("ServiceLocator: The requested service is not registered {}", type.fullName);
        return nullptr;
    }
    return found->second.instance.Get();
}

void ServiceLocator::BindServicesFromComponent(engine::Component& component) {
    for (const engine::TypeInfo* type = &component.Type(); type != nullptr; type = type->base) {
        for (const auto& tag : type->tags) {
            const auto* attribute = std::any_cast<ServiceBindAttribute>(&tag);
            if (attribute == nullptr) continue;
            // With `ownClass` the key is the class carrying the attribute, not the component's
            // own: if B derives from A and only A is tagged, a B is bound under A.
            const engine::TypeInfo* under = attribute->ownClass ? type : attribute->bindedType;
            if (under != nullptr) Bind(*under, &component);
            // The nearest attribute ends the climb even when it names no type, which hides any
            // attribute of a base class.
            return;
        }
    }
}

void ServiceLocator::BindServicesFromObject(engine::Object& object) {
    // Binding may add components in principle: walk by position.
    const auto components = object.Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (!components[i]->IsDestroyed()) BindServicesFromComponent(*components[i]);
    }
}

void ServiceLocator::ResolveServicesInComponent(engine::Component& component, bool withoutWarnings) {
    for (const auto& field : component.Type().fields) {
        if (!field.inject || field.injectType == nullptr) continue;
        // Always written: a type that is no longer bound empties the field.
        field.inject(&component, Get(*field.injectType, withoutWarnings));
    }
}

void ServiceLocator::ResolveServicesInObject(engine::Object& object, bool withoutWarnings) {
    const auto components = object.Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (!components[i]->IsDestroyed()) ResolveServicesInComponent(*components[i], withoutWarnings);
    }
}

}  // namespace Vexmoor
