#pragma once

#include <string>
#include <type_traits>

#include "engine/core/object.h"
#include "engine/core/transform.h"

/// Adding children to a transform, plain or rectangle (a rectangle transform is a transform).
class SceneObjectExtension {
public:
    /// A copy of the template under the parent, at the world origin with no rotation.
    static engine::Object* AddChild(engine::Transform& parent, const engine::Object& templateObject);
    /// A new empty object under the parent, keeping its world placement.
    static engine::Object* AddChild(engine::Transform& parent, const std::string& name);
    /// A new empty object under the parent at the world origin, with no rotation and a scale of 1.
    static engine::Object* AddNewChild(engine::Transform& parent, const std::string& name);
};

/// Questions about types.
class ReflectionExtensions {
public:
    template <typename Type, typename Interface>
    static constexpr bool ImplementsInterface() {
        return std::is_base_of_v<Interface, Type> && !std::is_same_v<Interface, Type>;
    }
};
