#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "base/json.h"

namespace engine {

class Component;
class Object;
class TypeInfo;
struct ReadContext;
struct CopyContext;

/// One described field: how to read it from JSON, write it out, and copy it between two instances.
struct FieldInfo {
    std::string name;
    std::function<void(void* target, const base::Json& value, ReadContext& context)> read;
    std::function<base::Json(const void* target)> write;
    std::function<void(void* target, const void* source, CopyContext& context)> copy;
    /// Set on fields that the service registry fills: the type the field asks for.
    const TypeInfo* injectType = nullptr;
    std::function<void(void* target, Component* service)> inject;
    /// Private to the type that declares it: derived types read and copy it but never inject it.
    bool privateToType = false;
    /// Annotations for the authoring tools (help texts and the like); nothing reads them at run time.
    std::vector<std::any> tags;

    template <typename Tag>
    const Tag* FindTag() const {
        for (const auto& tag : tags) {
            if (const Tag* found = std::any_cast<Tag>(&tag)) return found;
        }
        return nullptr;
    }
};

/// A member function that scene data may wire to an event, by name.
struct ActionInfo {
    std::string name;
    std::function<void(void* target, const base::Json& argument)> invoke;
};

/// The one description of a type: its names, its fields by name, its actions, and how to make one.
/// It serves scene loading, template copying, save records, remote overwrite and injection.
class TypeInfo {
public:
    std::string name;      // without namespace: "Loader"
    std::string fullName;  // namespace and name, with dots: "Vexmoor.Loader"
    const std::type_info* cppType = nullptr;
    const TypeInfo* base = nullptr;
    std::vector<FieldInfo> fields;  // the base's fields first
    std::vector<ActionInfo> actions;
    std::vector<std::any> tags;  // class-level attributes that higher floors define

    std::function<std::unique_ptr<Component>()> createComponent;  // components only
    std::function<std::shared_ptr<void>()> createRecord;          // default-constructible plain records
    /// Reaches this type inside a component of a derived class (an interface it implements).
    std::function<void*(Component*)> castFromComponent;

    bool isComponent = false;
    bool hasFrame = false, hasLateFrame = false, hasFixedStep = false;

    const FieldInfo* FindField(std::string_view field) const;
    const ActionInfo* FindAction(std::string_view action) const;
    bool IsA(const TypeInfo& other) const;

    template <typename Tag>
    const Tag* FindTag() const {
        for (const TypeInfo* t = this; t != nullptr; t = t->base) {
            for (const auto& tag : t->tags) {
                if (const Tag* found = std::any_cast<Tag>(&tag)) return found;
            }
        }
        return nullptr;
    }
};

/// "Vexmoor::Saves::SaveService" as "Vexmoor.Saves.SaveService".
std::string DotNameOf(const std::type_info& type);

template <typename T>
class TypeBuilder;

template <typename T>
concept Described = requires(TypeBuilder<T>& builder) { T::Describe(builder); };

template <typename T>
const TypeInfo& TypeOf();

}  // namespace engine
