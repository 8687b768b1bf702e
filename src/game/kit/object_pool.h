#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas.h"

namespace Vexmoor::Words {

class ObjectPool;

/// Marks a copy made by a pool: whether it waits in the pool, and which pool made it.
class PoolObject : public engine::Component {
public:
    bool isInPool = false;
    /// The pool that made the copy; none once that pool is gone.
    ObjectPool* pool = nullptr;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    static void Describe(engine::TypeBuilder<PoolObject>& b);
};

/// Copies of one template, handed out and taken back by hiding them instead of destroying them.
/// A waiting copy is either deactivated or kept active but transparent and deaf to the pointer.
/// The pool never shrinks; copies destroyed from outside stay in it as dead entries. Main thread.
class ObjectPool {
public:
    enum class PoolBehaviour : std::uint8_t { Deactivate = 0, CanvasGroup = 1 };

    /// Makes initialSize waiting copies at once.
    ObjectPool(engine::Object* objectTemplate, int initialSize, engine::Object* parent,
               PoolBehaviour poolBehaviour = PoolBehaviour::Deactivate);
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    /// The first waiting copy in creation order, or a new one; `instantiated` tells which.
    engine::Object* GetObject(bool& instantiated);
    engine::Object* GetObject() {
        bool instantiated = false;
        return GetObject(instantiated);
    }
    /// The same, then moved under the parent keeping its local values.
    engine::Object* GetObject(engine::Object* newParent, bool& instantiated);
    engine::Object* GetObject(engine::Object* newParent) {
        bool instantiated = false;
        return GetObject(newParent, instantiated);
    }
    template <typename T>
    T* GetObject() {
        return ComponentOf<T>(GetObject());
    }
    template <typename T>
    T* GetObject(bool& instantiated) {
        return ComponentOf<T>(GetObject(instantiated));
    }
    template <typename T>
    T* GetObject(engine::Object* newParent) {
        return ComponentOf<T>(GetObject(newParent));
    }
    template <typename T>
    T* GetObject(engine::Object* newParent, bool& instantiated) {
        return ComponentOf<T>(GetObject(newParent, instantiated));
    }

    void ReturnObjectToPool(PoolObject& marker);
    /// Takes a copy back through its marker; warns when no pool made it.
    static void ReturnObjectToPool(engine::Object* object);
    /// Every copy ever made, those already waiting too.
    void ReturnAllObjectsToPool();
    /// Removes the markers, leaving the copies in the scene, and forgets them.
    void DestroyAllObjects();

    /// A new inactive object under the parent: waiting copies parked below it stay inactive.
    static engine::Object* CreatePoolContainer(engine::Object* parent, std::string name);

    engine::Object* Template() const { return objectTemplate.Get(); }
    engine::Object* Parent() const { return parent.Get(); }
    const std::vector<engine::Ref<PoolObject>>& PoolObjects() const { return poolObjects; }

private:
    template <typename T>
    static T* ComponentOf(engine::Object* object) {
        return object == nullptr ? nullptr : object->GetComponent<T>();
    }
    PoolObject* MakeCopy();

    engine::Ref<engine::Object> objectTemplate;
    std::vector<engine::Ref<PoolObject>> poolObjects;  // creation order
    engine::Ref<engine::Object> parent;
    PoolBehaviour poolBehaviour;
};

}  // namespace Vexmoor::Words

template <>
struct engine::EnumTraits<Vexmoor::Words::ObjectPool::PoolBehaviour> {
    static std::span<const engine::EnumEntry<Vexmoor::Words::ObjectPool::PoolBehaviour>> Entries();
};
