/*
 * Owns the scenes' object trees and drives their components through life-cycle calls, timed
 * invokes and coroutine routines. A component's flags are set before its callbacks run, so a
 * callback that changes the tree again doesn't repeat a call. Destroying marks and queues;
 * FlushDestroyed makes the final calls and frees the memory, so pointers held during a frame stage
 * stay valid until then. AdvanceTime moves the clocks that fixed steps, invokes and timed waits
 * read, so it has to come before them in a frame.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <limits>
#include <typeinfo>

#include "base/log.h"
#include "engine/core/log_messages.h"

namespace engine {
namespace {

// Worlds stack: the constructor saves the previous one and the destructor puts it back, so they
// must be destroyed in the reverse order of their creation.
World* currentWorld = nullptr;

/// Runs one life-cycle call; what it throws is logged with the component's type and the call.
template <typename F>
void Guarded(const Component& component, const char* what, F&& call) {
    // The catch blocks read the component after the call. That holds even if it destroyed itself,
    // since its memory stays until FlushDestroyed.
    try {
        call();
    } catch (const std::exception& ex) {
        LogMessages::ReportException(
            fmt::format("{}.{} on \"{}\": {}", component.Type().name, what, component.Name(), ex.what()));
    } catch (...) {
        LogMessages::ReportException(
            fmt::format("{}.{} on \"{}\": unknown exception", component.Type().name, what, component.Name()));
    }
}

// A root counts as having an active parent unless its scene holds prototypes, which keeps
// prototype trees inactive and so without callbacks.
bool ParentActive(const Object& object) {
    if (object.Parent() != nullptr) return object.Parent()->ActiveInHierarchy();
    return object.GetScene() != nullptr && !object.GetScene()->holdsPrototypes;
}

}  // namespace

Object* Scene::FindRoot(std::string_view rootName) const {
    for (const auto& root : roots) {
        if (!root->IsDestroyed() && root->Name() == rootName) return root.get();
    }
    return nullptr;
}

World::World() {
    persistent = std::make_unique<Scene>();
    persistent->name = "KeptAcrossLoads";
    persistent->keepsAcrossLoads = true;
    prototypes = std::make_unique<Scene>();
    prototypes->name = "Prototypes";
    prototypes->holdsPrototypes = true;
    scenes.push_back(std::make_unique<Scene>());
    scenes.back()->name = "Untitled";
    // Index 0 stays empty, because a RoutineHandle with index 0 means none.
    routines.push_back(nullptr);
    previous = currentWorld;
    previousSlots = Slots::Current();
    currentWorld = this;
    Slots::Current() = &slots;
}

World::~World() {
    // Done while this world is still current, so that OnDisabled and OnDestroyed calls reach it
    // through World::Current().
    DestroyAll();
    currentWorld = previous;
    Slots::Current() = previousSlots;
}

World& World::Current() { return *currentWorld; }

Scene& World::AddScene(std::string name, int buildIndex, bool makeActive) {
    scenes.push_back(std::make_unique<Scene>());
    Scene& scene = *scenes.back();
    scene.name = std::move(name);
    scene.buildIndex = buildIndex;
    if (makeActive) activeScene = scenes.size() - 1;
    return scene;
}

void World::UnloadLoadedScenes() {
    // The scenes' objects may be running code right now: they go at the end of the frame.
    for (auto& scene : scenes) {
        for (auto& root : scene->roots) Destroy(*root);
        // The scene itself moves too, as its objects still point to it and sit in its root list;
        // FlushDestroyed drops it once that list is empty. The persistent and prototype scenes are
        // not touched.
        retiredScenes.push_back(std::move(scene));
    }
    scenes.clear();
    scenes.push_back(std::make_unique<Scene>());
    scenes.back()->name = "Untitled";
    activeScene = 0;
}

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& scene : scenes) out.push_back(scene.get());
    return out;
}

// ---- objects and components ----------------------------------------------------------------------

Object* World::CreateObject(std::string name, Object* parent, Scene* scene, bool rectTransform) {
    std::unique_ptr<Object> owned(new Object());
    Object* object = owned.get();
    object->name = std::move(name);
    object->slot = slots.Acquire(object);
    if (parent != nullptr) {
        object->parent = parent;
        object->scene = parent->scene;
        parent->children.push_back(std::move(owned));
        parent->NoteChildrenChanged();
    } else {
        object->scene = scene != nullptr ? scene : &ActiveScene();
        object->scene->roots.push_back(std::move(owned));
    }
    const TypeInfo& transformType = rectTransform ? TypeOf<RectTransform>() : TypeOf<Transform>();
    auto transform = transformType.createComponent();
    transform->owner = object;
    transform->type = &transformType;
    transform->slot = slots.Acquire(transform.get());
    // Flagged as done, so RefreshActive makes no OnCreated call for a transform and
    // EnableCallbacks queues no first-frame call.
    transform->created = true;
    transform->started = true;
    object->transform = static_cast<Transform*>(transform.get());
    object->rect = rectTransform ? static_cast<RectTransform*>(transform.get()) : nullptr;
    object->components.push_back(std::move(transform));
    // A new object is active; its calls run when components are added or when it is activated.
    object->activeInHierarchy = ParentActive(*object);
    return object;
}

// On an active object OnCreated runs before this returns; on an inactive one it waits for
// RefreshActive. The result is null when the type can't be made or the object is destroyed.
Component* World::AddComponent(Object& object, const TypeInfo& type) {
    if (!type.createComponent) {
        base::Log::Error("Can't add {} to \"{}\": it is not a component that can be made", type.name, object.Name());
        return nullptr;
    }
    if (object.destroyed) return nullptr;
    auto owned = type.createComponent();
    Component* component = owned.get();
    component->owner = &object;
    component->type = &type;
    component->slot = slots.Acquire(component);
    object.components.push_back(std::move(owned));
    if (object.activeInHierarchy) {
        component->created = true;
        Guarded(*component, "OnCreated", [&] { component->OnCreated(); });
        // OnCreated may have destroyed or disabled the component or deactivated its object, so all
        // three are read again.
        if (!component->destroyed && component->enabled && object.activeInHierarchy) EnableCallbacks(*component);
    }
    return component;
}

void World::EnableCallbacks(Component& c) {
    if (c.callbacksOn || c.destroyed) return;
    c.callbacksOn = true;
    if (c.type->hasFrame) AddHook(c, kFrame);
    if (c.type->hasLateFrame) AddHook(c, kLate);
    if (c.type->hasFixedStep) AddHook(c, kFixed);
    Guarded(c, "OnEnabled", [&] { c.OnEnabled(); });
    // OnEnabled may have switched the component off again; then started stays false and the next
    // enable queues it. Setting started on queueing, not on the call, keeps a component toggled
    // before the first-frame stage from being queued twice.
    if (!c.started && c.callbacksOn) {
        c.started = true;
        firstFrameQueue.emplace_back(&c);
    }
}

void World::DisableCallbacks(Component& c) {
    if (!c.callbacksOn) return;
    c.callbacksOn = false;
    for (int hook = 0; hook < 3; ++hook) RemoveHook(c, static_cast<Hook>(hook));
    Guarded(c, "OnDisabled", [&] { c.OnDisabled(); });
}

void World::AddHook(Component& c, Hook hook) {
    if (c.hookIndex[hook] >= 0) return;
    HookList& list = hooks[hook];
    c.hookIndex[hook] = static_cast<std::int32_t>(list.items.size());
    list.items.push_back(&c);
}

void World::RemoveHook(Component& c, Hook hook) {
    const std::int32_t index = c.hookIndex[hook];
    if (index < 0) return;
    HookList& list = hooks[hook];
    c.hookIndex[hook] = -1;
    if (list.walking > 0) {
        // The walk is using the positions: leave a hole and close it afterwards.
        list.items[static_cast<std::size_t>(index)] = nullptr;
        list.dirty = true;
        return;
    }
    // Moving the last item into the gap avoids shifting the list, at the cost of its order:
    // removing A from [A, B, C] leaves [C, B], with C's index set to 0. When c is itself the last
    // item its index must stay -1, hence the test.
    Component* last = list.items.back();
    list.items[static_cast<std::size_t>(index)] = last;
    list.items.pop_back();
    if (last != &c) last->hookIndex[hook] = index;
}

// The count is taken once, so components hooked during the walk first run in the next one. Items
// are read by index because push_back may move the array.
void World::WalkHook(Hook hook, void (Component::*call)(), const char* name) {
    HookList& list = hooks[hook];
    ++list.walking;
    const std::size_t count = list.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list.items[i];
        if (c == nullptr) continue;
        try {
            (c->*call)();
        } catch (const std::exception& ex) {
            LogMessages::ReportException(fmt::format("{}.{} on \"{}\": {}", c->Type().name, name, c->Name(), ex.what()));
        } catch (...) {
            LogMessages::ReportException(fmt::format("{}.{} on \"{}\": unknown exception", c->Type().name, name, c->Name()));
        }
    }
    // Only the outermost walk closes the holes, as an inner one would shift positions the outer
    // still uses; each survivor then gets its new index.
    if (--list.walking == 0 && list.dirty) {
        std::erase(list.items, nullptr);
        for (std::size_t i = 0; i < list.items.size(); ++i) list.items[i]->hookIndex[hook] = static_cast<std::int32_t>(i);
        list.dirty = false;
    }
}

void World::SetParent(Object& object, Object* newParent, Scene* sceneWhenRoot) {
    if (object.destroyed || newParent == object.parent) return;
    if (newParent != nullptr && (newParent == &object || newParent->IsDescendantOf(object))) {
        base::Log::Error("Can't put \"{}\" under its own descendant \"{}\"", object.Name(), newParent->Name());
        return;
    }
    auto& from = object.parent ? object.parent->children : object.scene->roots;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &object; });
    std::unique_ptr<Object> owned = std::move(*it);
    from.erase(it);
    if (object.parent != nullptr) object.parent->NoteChildrenChanged();
    if (newParent != nullptr) newParent->NoteChildrenChanged();
    NoteHierarchyChanged();
    object.parent = newParent;
    Scene* scene = newParent ? newParent->scene : (sceneWhenRoot ? sceneWhenRoot : object.scene);
    std::vector<Object*> stack{&object};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->scene = scene;
        for (const auto& child : o->children) stack.push_back(child.get());
    }
    (newParent ? newParent->children : scene->roots).push_back(std::move(owned));
    object.transform->MarkDirty(true);
    // Last, because it may run callbacks, which should find the object in its new place.
    RefreshActive(object, ParentActive(object));
}

void World::SetActive(Object& object, bool value) {
    if (object.destroyed || object.activeSelf == value) return;
    object.activeSelf = value;
    if (object.parent != nullptr) object.parent->NoteChildrenChanged();
    RefreshActive(object, ParentActive(object));
}

void World::RefreshActive(Object& object, bool parentActive) {
    const bool active = parentActive && object.activeSelf && !object.destroyed;
    // If nothing changes for this object, its children's parent state doesn't change either, so
    // the walk stops here.
    if (active == object.activeInHierarchy) return;
    object.activeInHierarchy = active;
    if (active) {
        // Components may be added meanwhile: walk by position.
        for (std::size_t i = 0; i < object.components.size(); ++i) {
            Component& c = *object.components[i];
            if (c.destroyed) continue;
            if (!c.created) {
                c.created = true;
                Guarded(c, "OnCreated", [&] { c.OnCreated(); });
            }
            if (c.enabled && !c.destroyed && object.activeInHierarchy) EnableCallbacks(c);
        }
    } else {
        for (std::size_t i = 0; i < object.components.size(); ++i) {
            Component& c = *object.components[i];
            DisableCallbacks(c);
            StopRoutinesOf(c);
        }
    }
    // The member is read anew for each child, not the local active, because a callback may have
    // switched this object meanwhile.
    for (std::size_t i = 0; i < object.children.size(); ++i) {
        RefreshActive(*object.children[i], object.activeInHierarchy);
    }
}

void World::SetEnabled(Component& c, bool value) {
    if (c.destroyed || c.enabled == value) return;
    c.enabled = value;
    // The flag is enough for now: RefreshActive reads it when the object becomes active.
    if (!c.owner->activeInHierarchy) return;
    if (value) {
        if (!c.created) {
            c.created = true;
            Guarded(c, "OnCreated", [&] { c.OnCreated(); });
        }
        EnableCallbacks(c);
    } else {
        // Unlike deactivation, this leaves the component's routines running.
        DisableCallbacks(c);
    }
}

// Cuts the component off without running its callbacks; a routine of its own that is executing now
// ends only when it next suspends. callbacksOn and created stay set, so that FlushDestroyed or
// DeactivateTree can tell which of OnDisabled and OnDestroyed is still owed.
void World::MarkDestroyed(Component& c) {
    if (c.destroyed) return;
    c.destroyed = true;
    slots.Release(c.slot);
    c.lifetime.End();
    for (int hook = 0; hook < 3; ++hook) RemoveHook(c, static_cast<Hook>(hook));
    StopRoutinesOf(c);
    CancelInvokes(c);
}

void World::MarkDestroyed(Object& object) {
    object.destroyed = true;
    slots.Release(object.slot);
    for (auto& c : object.components) MarkDestroyed(*c);
    for (auto& child : object.children) MarkDestroyed(*child);
}

void World::Destroy(Object& object) {
    if (object.destroyed) return;
    MarkDestroyed(object);
    if (object.parent != nullptr) object.parent->NoteChildrenChanged();
    // Only the top object is queued; its descendants are marked and go with it.
    destroyedObjects.push_back(&object);
}

void World::Destroy(Component& c) {
    if (c.destroyed || c.owner->destroyed) return;
    if (&c == c.owner->transform) {
        base::Log::Error("A transform can't be destroyed alone; destroy its object \"{}\"", c.Name());
        return;
    }
    MarkDestroyed(c);
    destroyedComponents.push_back(&c);
}

// The object's components all get OnDisabled before any gets OnDestroyed, and parents come before
// children. Each flag is cleared before its call, so a tree reached twice, through its own entry
// and an ancestor's, gets each call once.
void World::DeactivateTree(Object& object) {
    for (auto& c : object.components) {
        if (c->callbacksOn) {
            c->callbacksOn = false;
            Guarded(*c, "OnDisabled", [&] { c->OnDisabled(); });
        }
    }
    for (auto& c : object.components) {
        if (c->created) {
            c->created = false;
            Guarded(*c, "OnDestroyed", [&] { c->OnDestroyed(); });
        }
    }
    for (std::size_t i = 0; i < object.children.size(); ++i) DeactivateTree(*object.children[i]);
}

void World::DetachAll(std::vector<Object*>& objects) {
    // One pass over each sibling list, however many of its members go: removing them one by one
    // costs the square of their number.
    std::sort(objects.begin(), objects.end());
    // An object whose ancestor goes too leaves with it: its sibling list is freed with that ancestor.
    const std::vector<Object*> all = objects;
    // The search uses the sorted copy because erase_if moves items within objects as it goes. With
    // A, its child B and its sibling C queued, B drops out and the list holding A and C is swept
    // once.
    std::erase_if(objects, [&all](const Object* o) {
        for (const Object* p = o->parent; p != nullptr; p = p->parent) {
            if (std::binary_search(all.begin(), all.end(), p)) return true;
        }
        return false;
    });
    std::vector<std::vector<std::unique_ptr<Object>>*> lists;
    for (Object* o : objects) lists.push_back(o->parent ? &o->parent->children : &o->scene->roots);
    std::sort(lists.begin(), lists.end());
    lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
    for (auto* list : lists) {
        std::erase_if(*list, [&](const std::unique_ptr<Object>& p) {
            return std::binary_search(objects.begin(), objects.end(), p.get());
        });
    }
}

void World::FlushDestroyed() {
    // The calls below may destroy more; go on until nothing is left.
    while (!destroyedComponents.empty() || !destroyedObjects.empty()) {
        std::vector<Component*> components;
        // Swapped out so that callbacks can queue more for the next round. Components go before
        // objects, as freeing an object first would leave its queued components dangling.
        components.swap(destroyedComponents);
        for (Component* c : components) {
            if (c->callbacksOn) {
                c->callbacksOn = false;
                Guarded(*c, "OnDisabled", [&] { c->OnDisabled(); });
            }
            if (c->created) {
                c->created = false;
                Guarded(*c, "OnDestroyed", [&] { c->OnDestroyed(); });
            }
            auto& list = c->owner->components;
            // This frees the component: c must not be used afterwards.
            std::erase_if(list, [c](const auto& p) { return p.get() == c; });
        }
        std::vector<Object*> objects;
        objects.swap(destroyedObjects);
        for (Object* o : objects) DeactivateTree(*o);
        DetachAll(objects);
    }
    std::erase_if(retiredScenes, [](const auto& scene) { return scene->roots.empty(); });
}

void World::DestroyAll() {
    // OnDestroyed calls may create new objects, so the sweep repeats; the bound ends it even if
    // they keep doing so.
    for (int round = 0; round < 4; ++round) {
        for (auto& scene : scenes) {
            for (auto& root : scene->roots) Destroy(*root);
        }
        for (auto& root : persistent->roots) Destroy(*root);
        for (auto& root : prototypes->roots) Destroy(*root);
        FlushDestroyed();
    }
    for (std::size_t i = 1; i < routines.size(); ++i) {
        if (routines[i] && routines[i]->inUse) FreeRoutine(*routines[i]);
    }
    invokes.clear();
}

void World::BroadcastPause(bool paused) {
    // Collected first as weak references, because the calls may create, move or destroy objects.
    // Only components whose callbacks are on are told; prototypes are left out.
    std::vector<Ref<Component>> targets;
    auto collect = [&](auto& self, Object& o) -> void {
        if (!o.activeInHierarchy) return;
        for (auto& c : o.components) {
            if (c->callbacksOn) targets.emplace_back(c.get());
        }
        for (auto& child : o.children) self(self, *child);
    };
    for (Scene* scene : LoadedScenes()) {
        for (auto& root : scene->roots) collect(collect, *root);
    }
    for (auto& root : persistent->roots) collect(collect, *root);
    for (auto& ref : targets) {
        if (Component* c = ref.Get()) Guarded(*c, "OnPauseChanged", [&] { c->OnPauseChanged(paused); });
    }
}

void World::BroadcastQuit() {
    std::vector<Ref<Component>> targets;
    auto collect = [&](auto& self, Object& o) -> void {
        for (auto& c : o.components) {
            // Unlike the pause broadcast, this also reaches disabled components and inactive
            // objects, as long as they are flagged as created.
            if (c->created) targets.emplace_back(c.get());
        }
        for (auto& child : o.children) self(self, *child);
    };
    for (Scene* scene : LoadedScenes()) {
        for (auto& root : scene->roots) collect(collect, *root);
    }
    for (auto& root : persistent->roots) collect(collect, *root);
    for (auto& ref : targets) {
        if (Component* c = ref.Get()) Guarded(*c, "OnQuit", [&] { c->OnQuit(); });
    }
}

// ---- frame stages ------------------------------------------------------------------------------

void World::AdvanceTime(double realSeconds) {
    realSeconds = std::max(0.0, realSeconds);
    time.realTime += realSeconds;
    // Real time takes the full length, the game a capped one: after 0.6 s with a cap of 0.25 and
    // time scale 2, realTime grows by 0.6 while scaledTime and the fixed accumulator grow by 0.5.
    time.unscaledDeltaTime = std::min(realSeconds, time.maximumDeltaTime);
    time.deltaTime = time.unscaledDeltaTime * time.timeScale;
    time.scaledTime += time.deltaTime;
    time.fixedAccumulator += time.deltaTime;
    ++time.frameCount;
}

void World::RunFirstFrameCalls() {
    // Components enabled by these calls get theirs in the same stage.
    for (std::size_t i = 0; i < firstFrameQueue.size(); ++i) {
        Component* c = firstFrameQueue[i].Get();
        if (c == nullptr) continue;
        if (!c->callbacksOn) {
            c->started = false;  // disabled meanwhile: it starts when next enabled
            continue;
        }
        Guarded(*c, "OnFirstFrame", [&] { c->OnFirstFrame(); });
    }
    firstFrameQueue.clear();
}

void World::RunFixedSteps() {
    int steps = 0;
    // An accumulator of 0.05 with steps of 0.02 runs two and carries about 0.01 over. After five
    // steps the remaining backlog is dropped, so slow steps can't pile up ever more work.
    while (time.fixedAccumulator >= time.fixedDeltaTime && steps < 5) {
        WalkHook(kFixed, &Component::OnFixedStep, "OnFixedStep");
        time.fixedAccumulator -= time.fixedDeltaTime;
        ++steps;
    }
    if (steps == 5) time.fixedAccumulator = 0;
}

void World::RunFrameCalls() { WalkHook(kFrame, &Component::OnFrame, "OnFrame"); }
void World::RunLateCalls() { WalkHook(kLate, &Component::OnLateFrame, "OnLateFrame"); }

void World::RunInvokesAndRoutines() {
    // Invokes that are due, earliest first; those added meanwhile wait for the next frame.
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < invokes.size(); ++i) {
        const Invoke& inv = invokes[i];
        const double now = inv.realtime ? time.realTime : time.scaledTime;
        if (inv.due <= now) due.push_back(i);
    }
    if (!due.empty()) {
        std::sort(due.begin(), due.end(), [this](std::size_t a, std::size_t b) {
            return invokes[a].due != invokes[b].due ? invokes[a].due < invokes[b].due
                                                    : invokes[a].order < invokes[b].order;
        });
        // Positions go stale once a callback adds or cancels invokes, so each one is looked up
        // again by its unique order number.
        std::vector<std::uint64_t> orders;
        for (std::size_t i : due) orders.push_back(invokes[i].order);
        for (const std::uint64_t order : orders) {
            const auto it = std::find_if(invokes.begin(), invokes.end(), [order](const Invoke& v) { return v.order == order; });
            if (it == invokes.end()) continue;  // cancelled by an earlier one
            Component* owner = static_cast<Component*>(slots.Resolve(it->ownerSlot));
            // A copy, because the erase below, or a change made by the callback itself, would
            // destroy the stored function before or while it runs.
            auto callback = it->callback;
            if (it->interval >= 0) {
                // The next time counts from the old due time, not from now, so repeats don't
                // drift. One due at 1.0 with interval 0.5 and handled at 2.2 runs once, moves to
                // 1.5 and runs again next frame.
                it->due += std::max(it->interval, 1e-6);
            } else {
                if (owner) --owner->invokeCount;
                invokes.erase(it);
            }
            if (owner) Guarded(*owner, "Invoke", callback);
        }
    }
    // A wait recorded during this pass carries the new stamp, so ResumeWaiting skips it. Otherwise
    // a routine started by an earlier one into a reused entry further on would take two steps in
    // one pass.
    ++passStamp;
    ResumeWaiting(WaitKind::NextFrame);
}

void World::RunEndOfFrameRoutines() {
    ++passStamp;
    inEndOfFrame = true;
    ResumeWaiting(WaitKind::EndOfFrame);
    inEndOfFrame = false;
}

void World::ResumeWaiting(WaitKind stage) {
    const std::uint64_t pass = passStamp;
    const std::size_t count = routines.size();
    for (std::size_t i = 1; i < count; ++i) {
        RoutineEntry* e = routines[i].get();
        if (e == nullptr || !e->inUse || e->executing || e->waitStamp >= pass) continue;
        bool ready = false;
        if (stage == WaitKind::EndOfFrame) {
            ready = e->wait == WaitKind::EndOfFrame;
        } else {
            switch (e->wait) {
                case WaitKind::NextFrame: ready = true; break;
                case WaitKind::ScaledUntil: ready = time.scaledTime >= e->until; break;
                case WaitKind::RealUntil: ready = time.realTime >= e->until; break;
                case WaitKind::Operation: ready = e->operation == nullptr || e->operation->IsDone(); break;
                case WaitKind::Routine: ready = !IsRunning(e->other); break;
                default: break;
            }
        }
        if (ready) Resume(*e);
    }
}

double World::SecondsUntilDue() const {
    constexpr double never = std::numeric_limits<double>::infinity();
    if (!firstFrameQueue.empty() || !hooks[kFixed].items.empty()) return 0;
    const auto scaledIn = [this](double due) {
        // Scaled waits are turned into real seconds: due at 10 with scaledTime 7 and scale 2 is
        // 1.5 s away, and with scale 0 it never comes.
        return time.timeScale > 0 ? (due - time.scaledTime) / time.timeScale : never;
    };
    double rest = never;
    for (const Invoke& invoke : invokes) {
        rest = std::min(rest, invoke.realtime ? invoke.due - time.realTime : scaledIn(invoke.due));
    }
    for (std::size_t i = 1; i < routines.size(); ++i) {
        const RoutineEntry* e = routines[i].get();
        if (e == nullptr || !e->inUse) continue;
        switch (e->wait) {
            case WaitKind::NextFrame:
            case WaitKind::EndOfFrame: return 0;
            case WaitKind::ScaledUntil: rest = std::min(rest, scaledIn(e->until)); break;
            case WaitKind::RealUntil: rest = std::min(rest, e->until - time.realTime); break;
            case WaitKind::Operation:
                if (e->operation == nullptr || e->operation->IsDone()) return 0;
                break;
            // Waiting on another routine adds nothing here, as that routine's own entry is
            // counted. An unfinished operation adds nothing either, so a result of infinity can
            // still go with a pending operation.
            default: break;
        }
    }
    return std::max(0.0, rest);
}

// ---- routines ------------------------------------------------------------------------------------

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    // When a start is refused, the routine parameter still owns its frame and frees it on return.
    if (owner.destroyed || !owner.owner->activeInHierarchy) {
        base::Log::Warning("Routine not started: \"{}\" is inactive", owner.Name());
        return {};
    }
    std::uint32_t index;
    if (!freeRoutines.empty()) {
        index = freeRoutines.back();
        freeRoutines.pop_back();
    } else {
        index = static_cast<std::uint32_t>(routines.size());
        routines.push_back(std::make_unique<RoutineEntry>());
        routines.back()->index = index;
    }
    RoutineEntry& e = *routines[index];
    e.inUse = true;
    e.top = routine.Release();
    e.current = e.top;
    e.owner = &owner;
    e.wait = WaitKind::None;
    e.stopRequested = false;
    e.top.promise().entry = &e;
    ++owner.routineCount;
    // Taken before the first step: a routine that ends in it is freed and the generation moves on,
    // so the returned handle reads as not running.
    const RoutineHandle handle{index, e.generation};
    Resume(e);
    return handle;
}

void World::Resume(RoutineEntry& e) {
    RoutineEntry* outer = runningEntry;
    runningEntry = &e;
    // While set, FreeRoutine only asks for a stop, since destroying a coroutine that is not
    // suspended is undefined.
    e.executing = true;
    e.wait = WaitKind::None;
    e.current.resume();
    e.executing = false;
    runningEntry = outer;
    // No wait recorded after the step means the coroutine suspended without telling this World
    // when to resume it, so the run ends too.
    if (e.stopRequested || e.top.done() || e.wait == WaitKind::None) FreeRoutine(e);
}

void World::SetWait(std::coroutine_handle<> awaiting, WaitKind kind, double until, const IAsyncOperation* op,
                    RoutineHandle other) {
    RoutineEntry* e = runningEntry;
    if (e == nullptr) return;
    // This may be a nested routine's frame, so the next step goes straight to the innermost one
    // while top still stands for the whole run.
    e->current = awaiting;
    e->wait = kind;
    e->until = until;
    e->operation = op;
    e->other = other;
    e->waitStamp = passStamp;
}

void World::FreeRoutine(RoutineEntry& e) {
    if (!e.inUse) return;
    if (e.executing) {
        e.stopRequested = true;
        return;
    }
    e.inUse = false;
    if (e.owner) --e.owner->routineCount;
    e.owner = nullptr;
    ++e.generation;
    // The entry is reset and handed back before the frame is destroyed, because destructors of its
    // locals may start a routine that reuses it. Nested routines held in those locals are freed
    // with them.
    auto top = std::exchange(e.top, {});
    e.current = {};
    freeRoutines.push_back(e.index);
    if (top) top.destroy();  // may run destructors of the routine's locals: done last
}

RoutineEntry* World::EntryFor(RoutineHandle handle) const {
    if (handle.index == 0 || handle.index >= routines.size()) return nullptr;
    RoutineEntry* e = routines[handle.index].get();
    // The generation tells a reused entry apart: handle {3, 1} stops matching once entry 3 is
    // freed and moves to 2.
    return e && e->inUse && e->generation == handle.generation ? e : nullptr;
}

void World::StopRoutine(RoutineHandle handle) {
    if (RoutineEntry* e = EntryFor(handle)) FreeRoutine(*e);
}

void World::StopRoutinesOf(const Component& owner) {
    if (owner.routineCount == 0) return;
    for (std::size_t i = 1; i < routines.size(); ++i) {
        RoutineEntry* e = routines[i].get();
        if (e && e->inUse && e->owner == &owner && !e->stopRequested) FreeRoutine(*e);
    }
}

bool World::IsRunning(RoutineHandle handle) const {
    const RoutineEntry* e = EntryFor(handle);
    // A routine asked to stop counts as ended at once, though its frame lives until it next
    // suspends.
    return e != nullptr && !e->stopRequested;
}

std::size_t World::LiveRoutineCount() const {
    std::size_t n = 0;
    for (std::size_t i = 1; i < routines.size(); ++i) n += routines[i] && routines[i]->inUse ? 1 : 0;
    return n;
}

// ---- invokes -------------------------------------------------------------------------------------

void World::AddInvoke(Component& owner, double delay, double interval, bool realtime, std::function<void()> fn) {
    if (owner.destroyed) return;
    const double now = realtime ? time.realTime : time.scaledTime;
    // A negative delay counts as 0, which falls due at the next pass; a negative interval means
    // run once. The order number breaks ties and identifies the invoke.
    invokes.push_back({&owner, owner.slot, now + std::max(0.0, delay), interval, realtime, invokeOrder++, std::move(fn)});
    ++owner.invokeCount;
}

void World::CancelInvokes(const Component& owner) {
    if (owner.invokeCount == 0) return;
    std::erase_if(invokes, [&owner](const Invoke& v) { return v.owner == &owner; });
    const_cast<Component&>(owner).invokeCount = 0;
}

}  // namespace engine
