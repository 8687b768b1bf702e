/*
 * Hands out copies of a template and hides them on return, so later requests reuse them. MakeCopy
 * creates a copy, attaches a marker naming its pool and sends it through ReturnObjectToPool, so
 * new and returned copies share one waiting state. GetObject scans the markers and wakes a waiting
 * copy or makes one. The marker's isInPool flag decides availability, and its pool pointer lets
 * the static return find the owner.
 */
#include "game/kit/object_pool.h"

#include "base/log.h"

namespace Vexmoor::Words {

namespace {
// Sets all three together: transparency alone would leave a hidden copy catching clicks. Waking
// writes full opacity, whatever the template had.
void SetWaiting(engine::CanvasGroup& group, bool waiting) {
    group.SetAlpha(waiting ? 0.0f : 1.0f);
    group.SetInteractable(!waiting);
    group.SetBlocksRaycasts(!waiting);
}
}  // namespace

void PoolObject::Describe(engine::TypeBuilder<PoolObject>& b) {
    b.Field("isInPool", &PoolObject::isInPool);
}

ObjectPool::ObjectPool(engine::Object* objectTemplate_, int initialSize, engine::Object* parent_,
                       PoolBehaviour poolBehaviour_)
    : objectTemplate(objectTemplate_), parent(parent_), poolBehaviour(poolBehaviour_) {
    for (int i = 0; i < initialSize; ++i) MakeCopy();
}

ObjectPool::~ObjectPool() {
    // Copies outlive their pool in the scene; their markers must not point at it afterwards.
    for (const auto& marker : poolObjects) {
        if (PoolObject* live = marker.Get(); live != nullptr && live->pool == this) live->pool = nullptr;
    }
}

PoolObject* ObjectPool::MakeCopy() {
    engine::Object* templ = objectTemplate.Get();
    if (templ == nullptr) {
        base::Log::Error("[ObjectPool] The template object is gone; no copy can be made.");
        return nullptr;
    }
    engine::Object* copy = engine::Object::Instantiate(*templ);
    auto* marker = copy->AddComponent<PoolObject>();
    marker->pool = this;
    if (poolBehaviour == PoolBehaviour::CanvasGroup) {
        engine::CanvasGroup* group = copy->GetComponent<engine::CanvasGroup>();
        marker->canvasGroup = group != nullptr ? group : copy->AddComponent<engine::CanvasGroup>();
    }
    poolObjects.emplace_back(marker);
    ReturnObjectToPool(*marker);
    return marker;
}

engine::Object* ObjectPool::GetObject(bool& instantiated) {
    instantiated = false;
    PoolObject* marker = nullptr;
    for (const auto& entry : poolObjects) {
        // A copy destroyed elsewhere leaves an empty reference, skipped here. With three entries
        // of which the first is in use and the second destroyed, the third is handed out if it is
        // waiting.
        if (PoolObject* live = entry.Get(); live != nullptr && live->isInPool) {
            marker = live;
            break;
        }
    }
    if (marker == nullptr) {
        marker = MakeCopy();
        instantiated = true;
        if (marker == nullptr) return nullptr;
    }
    // Waking doesn't move the copy: under an inactive parent it stays hidden until it is given
    // another one, as the overload below does.
    if (poolBehaviour == PoolBehaviour::Deactivate) {
        marker->GetObject().SetActive(true);
    } else if (engine::CanvasGroup* group = marker->canvasGroup.Get()) {
        SetWaiting(*group, false);
    }
    marker->isInPool = false;
    return &marker->GetObject();
}

engine::Object* ObjectPool::GetObject(engine::Object* newParent, bool& instantiated) {
    engine::Object* copy = GetObject(instantiated);
    if (copy != nullptr) copy->SetParent(newParent, false);
    return copy;
}

// Works for copies in use and waiting alike, since a second return just sets the same state again;
// ReturnAllObjectsToPool relies on that.
void ObjectPool::ReturnObjectToPool(PoolObject& marker) {
    engine::Object& copy = marker.GetObject();
    copy.SetParent(parent.Get(), false);
    if (poolBehaviour == PoolBehaviour::CanvasGroup) {
        if (engine::CanvasGroup* group = marker.canvasGroup.Get()) SetWaiting(*group, true);
    } else {
        copy.SetActive(false);
    }
    marker.isInPool = true;
}

void ObjectPool::ReturnObjectToPool(engine::Object* object) {
    if (object == nullptr) return;
    PoolObject* marker = object->GetComponent<PoolObject>();
    if (marker == nullptr) {
        base::Log::Warning("[ObjectPool] ReturnToPool: The gameObject {} does not belong to any pool.", object->Name());
        return;
    }
    if (marker->pool == nullptr) {
        base::Log::Warning("[ObjectPool] ReturnToPool: The pool of {} is gone.", object->Name());
        return;
    }
    // The copy's own pool takes it back, so callers needn't know which pool it came from.
    marker->pool->ReturnObjectToPool(*marker);
}

void ObjectPool::ReturnAllObjectsToPool() {
    for (const auto& entry : poolObjects) {
        if (PoolObject* live = entry.Get()) ReturnObjectToPool(*live);
    }
}

void ObjectPool::DestroyAllObjects() {
    for (const auto& entry : poolObjects) {
        if (PoolObject* live = entry.Get()) engine::Object::Destroy(live);
    }
    // With the list empty, the next GetObject makes a fresh copy from the template.
    poolObjects.clear();
}

engine::Object* ObjectPool::CreatePoolContainer(engine::Object* parent, std::string name) {
    engine::Object* container = engine::Object::Create(std::move(name));
    container->SetParent(parent, true);
    container->SetActive(false);
    return container;
}

}  // namespace Vexmoor::Words

namespace engine {
std::span<const EnumEntry<Vexmoor::Words::ObjectPool::PoolBehaviour>>
EnumTraits<Vexmoor::Words::ObjectPool::PoolBehaviour>::Entries() {
    using B = Vexmoor::Words::ObjectPool::PoolBehaviour;
    // Static because the returned span doesn't own the entries.
    static const EnumEntry<B> entries[] = {{"Deactivate", B::Deactivate}, {"CanvasGroup", B::CanvasGroup}};
    return entries;
}
}  // namespace engine
