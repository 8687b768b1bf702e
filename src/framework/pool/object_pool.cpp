/*
 * Hands out copies of templates and takes them back for reuse, through one current pool per
 * running application. Spawn takes an idle copy or makes a new one and records it as handed out;
 * Recycle reads that record to learn which idle queue the copy returns to. Queues and records
 * identify a template by its slot key, so copies can still come back after the template is gone.
 * Copies are held by references that become empty when something else destroys them, which is why
 * readers test them first.
 */
#include "framework/pool/object_pool.h"

#include <algorithm>

#include "base/log.h"
#include "engine/core/application.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace Vexmoor::ObjectPool {

namespace {

/// The current pool and the scratch list of RecycleAll, kept by the running application.
struct PoolState {
    // Held as a reference so that instance() can tell when the current pool has been destroyed and
    // look for another.
    engine::Ref<ObjectPool> current;
    std::vector<engine::Object*> tempList;
};

PoolState& State() { return engine::Application::Current().State<PoolState>(); }

void LogMissingCopy() { base::Log::Warning("ObjectPool: the object to hand back is missing"); }

}  // namespace

void StartupPool::Describe(engine::TypeBuilder<StartupPool>& b) {
    b.Field("size", &StartupPool::size);
    b.Field("template", &StartupPool::template_);
}

void ObjectPool::Describe(engine::TypeBuilder<ObjectPool>& b) {
    b.Field("startupPoolMode", &ObjectPool::startupPoolMode);
    b.Field("startupPools", &ObjectPool::startupPools);
    b.Field("ReturnInPoolOnSceneLoading", &ObjectPool::ReturnInPoolOnSceneLoading);
}

void ObjectPool::LogMissingTemplate() { base::Log::Error("ObjectPool: the template is missing"); }

void ObjectPool::OnCreated() {
    _sceneLoadingHandler = ServiceLocator::Get<ISceneLoadingHandler>();
    // Must precede CreateStartupPools, which works on instance() and not on this object. A pool
    // created later takes over as the current one.
    State().current = this;
    if (startupPoolMode == StartupPoolMode::OnCreated) CreateStartupPools();
}

void ObjectPool::OnFirstFrame() {
    if (startupPoolMode == StartupPoolMode::OnFirstFrame) CreateStartupPools();
    if (ISceneLoadingHandler* handler = _sceneLoadingHandler.Get()) {
        handler->LoadBeginEvent.Subscribe(GetLifetime(), [this] { OnLoadingSceneBegin(); });
    }
}

void ObjectPool::OnLoadingSceneBegin() {
    for (const auto& templ : ReturnInPoolOnSceneLoading) {
        if (engine::Object* object = templ.Get()) RecycleAll(object);
    }
}

// Prefers the live current pool, then one found in the loaded scenes, and makes a holder object
// only when both fail. The result is stored, so the scenes are not searched again while that pool
// lives.
ObjectPool& ObjectPool::instance() {
    auto& state = State();
    if (ObjectPool* alive = state.current.Get()) return *alive;
    for (engine::Scene* scene : engine::World::Current().LoadedScenes()) {
        for (const auto& root : scene->roots) {
            if (auto* found = root->GetComponentInChildren<ObjectPool>(true); found != nullptr && !found->IsDestroyed()) {
                state.current = found;
                return *found;
            }
        }
    }
    engine::Object* holder = engine::Object::Create("ObjectPool", nullptr, false);
    auto* made = holder->AddComponent<ObjectPool>();
    state.current = made;
    return *made;
}

void ObjectPool::CreateStartupPools() {
    ObjectPool& pool = instance();
    if (pool.startupPoolsCreated) return;
    // Kept per pool, so a later call, by hand or from a start-up mode, does not fill the same pool
    // twice.
    pool.startupPoolsCreated = true;
    // CreatePool skips an empty template and one that already has a pool: two entries for the same
    // template with sizes 5 and 3 give 5 copies, not 8.
    for (const auto& entry : pool.startupPools) CreatePool(entry.template_.Get(), entry.size);
}

ObjectPool::Key ObjectPool::KeyOf(const engine::Object* templ) {
    return engine::Ref<const engine::Object>(templ).Slot();
}

// A key with index 0 is treated as no template. The result points into a vector, so it must not be
// kept across the adding of a pool.
ObjectPool::Pool* ObjectPool::FindPool(Key key) {
    if (key.index == 0) return nullptr;
    const auto it =
        std::find_if(pooledObjects.begin(), pooledObjects.end(), [&](const Pool& p) { return p.key == key; });
    return it == pooledObjects.end() ? nullptr : &*it;
}

ObjectPool::Handed* ObjectPool::FindHanded(const engine::Object* copy) {
    const auto it = std::find_if(spawnedObjects.begin(), spawnedObjects.end(),
                                 [&](const Handed& h) { return h.copy.Get() == copy; });
    return it == spawnedObjects.end() ? nullptr : &*it;
}

void ObjectPool::CreatePool(engine::Object* templ, int initialSize) {
    ObjectPool& pool = instance();
    if (templ == nullptr || pool.FindPool(templ) != nullptr) return;
    // The pool is registered even for a size of 0 or below; it then starts with an empty queue.
    pool.pooledObjects.push_back({KeyOf(templ), {}});
    if (initialSize < 1) return;
    const bool wasActive = templ->ActiveSelf();
    // The copies are made while the template is inactive, and its own state is put back after the
    // loop, so a template that was off stays off.
    templ->SetActive(false);
    for (int i = 0; i < initialSize; ++i) {
        engine::Object* copy = engine::Object::Instantiate(*templ, &pool.GetObject(), false);
        Place(*copy, &pool.GetObject(), {}, 0);
        // Looked up anew for each copy, since a pool added while a copy is being made could move
        // the entries.
        pool.FindPool(templ)->idle.emplace_back(copy);
    }
    templ->SetActive(wasActive);
}

void ObjectPool::Place(engine::Object& copy, engine::Object* parent, base::Vec2 position, float rotation) {
    copy.SetParent(parent, false);
    auto& transform = copy.GetTransform();
    const base::Vec3 euler = transform.LocalEulerAngles();
    // The rotation asked for is a world angle, so the parent's own angle is taken off: for 90
    // degrees under a parent turned by 30, the local angle becomes 60.
    transform.SetLocalEulerAngles({euler.x, euler.y, rotation - (parent ? parent->GetTransform().WorldAngle() : 0.0f)});
    transform.SetPosition(position);
}

engine::Object* ObjectPool::Spawn(engine::Object* templ, engine::Object* parent, base::Vec2 position, float rotation) {
    if (templ == nullptr) return Missing<engine::Object>();
    ObjectPool& pool = instance();
    if (pool.FindPool(templ) == nullptr) {
        // The first request for a template leaves one idle spare and returns a second, new copy,
        // so afterwards one is pooled and one is spawned.
        CreatePool(templ, 1);
        return pool.NewObject(templ, parent, position, rotation);
    }
    auto& idle = pool.FindPool(templ)->idle;
    // The copy that has been idle longest goes out first. Entries whose copy was destroyed
    // meanwhile are dropped on the way, and when no live one is left a new copy is made.
    while (!idle.empty()) {
        engine::Object* copy = idle.front().Get();
        idle.pop_front();
        if (copy == nullptr) continue;
        // Placed before activation, so code that runs on activation finds the copy at its new
        // parent and position.
        Place(*copy, parent, position, rotation);
        copy->SetActive(true);
        pool.spawnedObjects.push_back({copy, KeyOf(templ)});
        return copy;
    }
    return pool.NewObject(templ, parent, position, rotation);
}

engine::Object* ObjectPool::NewObject(engine::Object* templ, engine::Object* parent, base::Vec2 position,
                                      float rotation) {
    if (templ == nullptr) return Missing<engine::Object>();
    engine::Object* copy = engine::Object::Instantiate(*templ, parent, false);
    Place(*copy, parent, position, rotation);
    spawnedObjects.push_back({copy, KeyOf(templ)});
    return copy;
}

void ObjectPool::Recycle(engine::Object* copy) {
    if (copy == nullptr) {
        LogMissingCopy();
        return;
    }
    ObjectPool& pool = instance();
    if (const Handed* handed = pool.FindHanded(copy)) {
        // The key is passed by value because RecycleInto erases the record it is read from.
        RecycleInto(copy, handed->templ);
        return;
    }
    engine::Object::Destroy(copy);
}

// Goes by the template given and does not consult the handed-out records, so it also takes in an
// object that Spawn did not make.
void ObjectPool::Recycle(engine::Object* copy, engine::Object* templ) {
    if (copy == nullptr || templ == nullptr) {
        LogMissingCopy();
        return;
    }
    RecycleInto(copy, KeyOf(templ));
}

void ObjectPool::RecycleInto(engine::Object* copy, Key key) {
    ObjectPool& pool = instance();
    // Only the key is needed here, so a queue can be opened for a template that never had one.
    if (pool.FindPool(key) == nullptr) pool.pooledObjects.push_back({key, {}});
    pool.FindPool(key)->idle.emplace_back(copy);
    // Erased before the components are cleared, so IsSpawned already gives false inside
    // ClearForReuse, while the copy still has its old parent and has not yet been deactivated.
    std::erase_if(pool.spawnedObjects, [&](const Handed& h) { return h.copy.Get() == copy; });
    std::vector<IObjectPoolReusable*> reusable;
    copy->GetComponents(reusable);
    for (auto* component : reusable) component->ClearForReuse();
    copy->SetParent(&pool.GetObject(), false);
    copy->SetActive(false);
}

void ObjectPool::RecycleAll(engine::Object* templ) {
    ObjectPool& pool = instance();
    auto& temp = State().tempList;
    const Key key = KeyOf(templ);
    // The copies are gathered first because Recycle erases from spawnedObjects, which would
    // invalidate this loop's iterator.
    for (const auto& handed : pool.spawnedObjects) {
        if (handed.templ == key && handed.copy) temp.push_back(handed.copy.Get());
    }
    for (engine::Object* copy : temp) Recycle(copy);
    temp.clear();
}

void ObjectPool::RecycleAll() {
    ObjectPool& pool = instance();
    auto& temp = State().tempList;
    // Gathered first for the same reason; each copy then returns to the queue of its own recorded
    // template.
    for (const auto& handed : pool.spawnedObjects) {
        if (handed.copy) temp.push_back(handed.copy.Get());
    }
    for (engine::Object* copy : temp) Recycle(copy);
    temp.clear();
}

bool ObjectPool::IsSpawned(engine::Object* object) { return object != nullptr && instance().FindHanded(object) != nullptr; }

int ObjectPool::CountPooled(engine::Object* templ) {
    const Pool* pool = instance().FindPool(templ);
    return pool == nullptr ? 0 : static_cast<int>(pool->idle.size());
}

int ObjectPool::CountSpawned(engine::Object* templ) {
    const auto& handed = instance().spawnedObjects;
    const Key key = KeyOf(templ);
    // Records outlive copies destroyed elsewhere, so the reference is tested as well as the key.
    return static_cast<int>(
        std::count_if(handed.begin(), handed.end(), [&](const Handed& h) { return h.templ == key && h.copy; }));
}

int ObjectPool::CountAllPooled() {
    int total = 0;
    for (const auto& pool : instance().pooledObjects) total += static_cast<int>(pool.idle.size());
    return total;
}

// The list is taken by value, so the caller's vector is unchanged and the result must be used.
// Dead entries are left out: with three idle entries, one of them destroyed, this gives two where
// CountPooled gives 3.
std::vector<engine::Object*> ObjectPool::GetPooled(engine::Object* templ, std::vector<engine::Object*> list,
                                                   bool appendList) {
    if (!appendList) list.clear();
    if (const Pool* pool = instance().FindPool(templ)) {
        for (const auto& copy : pool->idle) {
            if (copy) list.push_back(copy.Get());
        }
    }
    return list;
}

std::vector<engine::Object*> ObjectPool::GetSpawned(engine::Object* templ, std::vector<engine::Object*> list,
                                                    bool appendList) {
    if (!appendList) list.clear();
    const Key key = KeyOf(templ);
    for (const auto& handed : instance().spawnedObjects) {
        if (handed.templ == key && handed.copy) list.push_back(handed.copy.Get());
    }
    return list;
}

void ObjectPool::DestroyPooled(engine::Object* templ) {
    Pool* pool = instance().FindPool(templ);
    if (pool == nullptr) return;
    for (const auto& copy : pool->idle) {
        if (engine::Object* alive = copy.Get()) engine::Object::Destroy(alive);
    }
    // The pool itself stays registered, so the next Spawn makes just the copy it returns, without
    // the spare of a first request.
    pool->idle.clear();
}

void ObjectPool::DestroyAll(engine::Object* templ) {
    // Handing the live copies back first puts them in the idle queue, where DestroyPooled then
    // reaches them too.
    RecycleAll(templ);
    DestroyPooled(templ);
}

}  // namespace Vexmoor::ObjectPool

std::span<const engine::EnumEntry<Vexmoor::ObjectPool::StartupPoolMode>>
engine::EnumTraits<Vexmoor::ObjectPool::StartupPoolMode>::Entries() {
    using Vexmoor::ObjectPool::StartupPoolMode;
    // Static storage keeps the returned span valid after the call.
    static constexpr engine::EnumEntry<StartupPoolMode> entries[] = {{"OnCreated", StartupPoolMode::OnCreated},
                                                                    {"OnFirstFrame", StartupPoolMode::OnFirstFrame},
                                                                    {"CallManually", StartupPoolMode::CallManually}};
    return entries;
}
