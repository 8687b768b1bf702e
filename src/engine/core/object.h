#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "base/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/records/type_info.h"

namespace engine {

class Object;
class Scene;
class Transform;
class RectTransform;
class World;

/// Behaviour attached to a scene object. The object owns it; everything else holds a Ref.
/// The engine calls the life-cycle operations below; an exception out of any of them is logged
/// and the frame goes on.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& GetObject() const { return *owner; }
    Transform& GetTransform() const;
    /// The object's rectangle transform, or null when it has a plain one.
    RectTransform* RectT() const;
    const std::string& Name() const;
    const TypeInfo& Type() const { return *type; }

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed; }

    /// Subscriptions made with this owner end when the component is destroyed.
    const base::Lifetime& GetLifetime() const { return lifetime; }
    SlotId Slot() const { return slot; }

    template <typename T>
    T* GetComponent() const;

    /// Runs the routine's first step at once. It ends with its object's deactivation or destruction.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle handle) const;

    /// Calls back after seconds of scaled time (the wait rests while the game is frozen), once.
    void Invoke(double seconds, std::function<void()> callback);
    void InvokeRealtime(double seconds, std::function<void()> callback);
    void InvokeRepeating(double delay, double interval, std::function<void()> callback);
    void CancelInvokes();

    // Life-cycle calls, in the order a component meets them.
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnFirstFrame() {}
    virtual void OnFixedStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    virtual void OnPauseChanged(bool /*paused*/) {}
    virtual void OnQuit() {}

private:
    friend class Object;
    friend class World;

    Object* owner = nullptr;
    const TypeInfo* type = nullptr;
    SlotId slot;
    base::Lifetime lifetime;
    bool enabled = true;
    bool created = false;     // OnCreated ran
    bool started = false;     // OnFirstFrame ran or is queued
    bool callbacksOn = false; // OnEnabled ran without a matching OnDisabled
    bool destroyed = false;
    std::int32_t hookIndex[3] = {-1, -1, -1};  // frame, late, fixed
    std::uint32_t routineCount = 0;            // so that destroying needs no search when it has none
    std::uint32_t invokeCount = 0;
};

/// A node of the scene: a name, an active flag, a transform, components and children.
class Object {
public:
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// A new active object at the root of the active scene, or under the parent.
    static Object* Create(std::string name, Object* parent = nullptr, bool rectTransform = true);
    /// Deferred to the end of the frame; references read as none at once.
    static void Destroy(Object* object);
    static void Destroy(Component* component);
    /// Copies a template (any object) with all its children; references inside the copy point into it.
    static Object* Instantiate(const Object& original, Object* parent = nullptr, bool keepWorldPosition = false);
    /// Copies several trees at once, so that references between them point into the copies. The
    /// copies become roots of the scene, in order.
    static std::vector<Object*> InstantiateRoots(std::span<Object* const> originals, Scene& scene);
    /// Moves the object's root, and so the object, into the scene that survives scene loads.
    static void KeepAcrossSceneLoads(Object* object);

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);
    bool IsDestroyed() const { return destroyed; }
    int Layer() const { return layer; }
    void SetLayer(int value) { layer = value; }
    /// A word the authors give objects to find them by kind; empty for none.
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    SlotId Slot() const { return slot; }
    Scene* GetScene() const { return scene; }

    Object* Parent() const { return parent; }
    /// Keeps world position by default, as a move in the editor would.
    void SetParent(Object* newParent, bool keepWorldPosition = true);
    std::size_t ChildCount() const { return children.size(); }
    Object* Child(std::size_t index) const { return children[index].get(); }
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    /// Changes whenever a child comes, goes, moves among its siblings, is switched on or off, or
    /// is resized: what a layout over the children compares instead of reading every child.
    std::uint64_t ChildrenStamp() const { return childrenStamp; }
    void NoteChildrenChanged();
    /// A child path such as "Panel/Title"; null when absent.
    Object* Find(std::string_view path) const;
    /// The first descendant, depth first, with that name.
    Object* FindDeep(std::string_view childName) const;
    bool IsDescendantOf(const Object& ancestor) const;
    std::string Path() const;

    Transform& GetTransform() const { return *transform; }
    RectTransform* Rect() const { return rect; }

    std::span<const std::unique_ptr<Component>> Components() const { return components; }
    Component* AddComponent(const TypeInfo& type);
    template <typename T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(TypeOf<T>()));
    }
    /// The first live component that is a T (a class or an interface).
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components) {
            if (c->IsDestroyed()) continue;
            if (auto* found = dynamic_cast<T*>(c.get())) return found;
        }
        return nullptr;
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components) {
            if (c->IsDestroyed()) continue;
            if (auto* found = dynamic_cast<T*>(c.get())) out.push_back(found);
        }
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : children) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return;
        GetComponents(out);
        for (const auto& child : children) child->GetComponentsInChildren(out, includeInactive);
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o != nullptr; o = o->parent) {
            if (T* found = o->GetComponent<T>()) return found;
        }
        return nullptr;
    }

private:
    friend class World;
    friend class Component;
    Object() = default;

    std::string name;
    Object* parent = nullptr;
    Scene* scene = nullptr;
    std::vector<std::unique_ptr<Object>> children;
    std::vector<std::unique_ptr<Component>> components;
    Transform* transform = nullptr;
    RectTransform* rect = nullptr;
    SlotId slot;
    int layer = 0;
    std::string tag;
    std::uint64_t childrenStamp = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool destroyed = false;
};

template <typename T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

}  // namespace engine

#include "engine/core/transform.h"
#include "engine/records/describe.h"
