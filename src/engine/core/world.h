#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/slots.h"
#include "engine/core/time.h"

namespace engine {

/// A set of root objects loaded together. Besides the loaded scenes there is one that survives
/// scene loads, and one that holds the inactive prototypes that templates are copied from.
class Scene {
public:
    std::string name;
    int buildIndex = -1;
    bool keepsAcrossLoads = false;
    bool holdsPrototypes = false;
    std::vector<std::unique_ptr<Object>> roots;

    std::size_t RootCount() const { return roots.size(); }
    Object* Root(std::size_t index) const { return roots[index].get(); }
    Object* FindRoot(std::string_view rootName) const;
};

/// One routine in flight: the outermost coroutine frame, and the innermost one that waits.
struct RoutineEntry {
    Routine::Handle top;
    std::coroutine_handle<> current;
    Component* owner = nullptr;
    WaitKind wait = WaitKind::None;
    std::uint64_t waitStamp = 0;  // the pass in which the wait began: it is not over in that pass
    double until = 0;
    const IAsyncOperation* operation = nullptr;
    RoutineHandle other;
    std::uint32_t generation = 1;
    std::uint32_t index = 0;
    bool inUse = false;
    bool executing = false;
    bool stopRequested = false;
};

/// Holds every object, component and routine of the running application, and steps them.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();

    Slots slots;
    TimeState time;

    Scene& ActiveScene() { return *scenes[activeScene]; }
    Scene& PersistentScene() { return *persistent; }
    Scene& PrototypeScene() { return *prototypes; }
    /// Adds an empty scene; it becomes the active one when asked.
    Scene& AddScene(std::string name, int buildIndex, bool makeActive);
    /// Destroys every object of the loaded scenes (not those kept across loads).
    void UnloadLoadedScenes();
    std::vector<Scene*> LoadedScenes() const;

    Object* CreateObject(std::string name, Object* parent, Scene* scene, bool rectTransform);
    Component* AddComponent(Object& object, const TypeInfo& type);
    void SetParent(Object& object, Object* newParent, Scene* sceneWhenRoot);
    void SetActive(Object& object, bool value);
    void SetEnabled(Component& component, bool value);
    void Destroy(Object& object);
    void Destroy(Component& component);

    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    void SetWait(std::coroutine_handle<> awaiting, WaitKind kind, double until, const IAsyncOperation* op,
                 RoutineHandle other);

    void AddInvoke(Component& owner, double delay, double interval, bool realtime, std::function<void()> fn);
    void CancelInvokes(const Component& owner);

    // The frame's stages, in the order the application runs them.
    void AdvanceTime(double realSeconds);
    void RunFirstFrameCalls();
    void RunFixedSteps();
    void RunFrameCalls();
    void RunInvokesAndRoutines();
    void RunLateCalls();
    void RunEndOfFrameRoutines();
    void FlushDestroyed();

    void BroadcastPause(bool paused);
    void BroadcastQuit();
    /// Destroys everything at once, with the usual calls; used when the application ends.
    void DestroyAll();

    std::size_t LiveRoutineCount() const;
    /// Real seconds until a timed invoke or routine is due: 0 when a routine waits for the next
    /// frame or a first-frame call is queued, infinity when nothing is timed.
    double SecondsUntilDue() const;
    /// Changes whenever an object moves to another parent or among its siblings: what drawing
    /// order depends on besides objects and components coming and going.
    std::uint64_t HierarchyStamp() const { return hierarchyStamp; }
    void NoteHierarchyChanged() { ++hierarchyStamp; }
    RoutineEntry* RunningEntry() const { return runningEntry; }

private:
    enum Hook { kFrame = 0, kLate = 1, kFixed = 2 };
    struct HookList {
        std::vector<Component*> items;
        bool dirty = false;
        int walking = 0;
    };
    struct Invoke {
        Component* owner;
        SlotId ownerSlot;
        double due;
        double interval;  // < 0: once
        bool realtime;
        std::uint64_t order;
        std::function<void()> callback;
    };

    void EnableCallbacks(Component& component);
    void DisableCallbacks(Component& component);
    void AddHook(Component& component, Hook hook);
    void RemoveHook(Component& component, Hook hook);
    void WalkHook(Hook hook, void (Component::*call)(), const char* name);
    void MarkDestroyed(Object& object);
    void MarkDestroyed(Component& component);
    void DeactivateTree(Object& object);
    void RefreshActive(Object& object, bool parentActive);
    void Resume(RoutineEntry& entry);
    void ResumeWaiting(WaitKind kind);
    void FreeRoutine(RoutineEntry& entry);
    RoutineEntry* EntryFor(RoutineHandle handle) const;
    /// Takes destroyed objects out of their sibling lists, freeing them.
    void DetachAll(std::vector<Object*>& objects);

    std::vector<std::unique_ptr<Scene>> scenes;
    std::size_t activeScene = 0;
    std::vector<std::unique_ptr<Scene>> retiredScenes;  // unloaded, until their objects are gone
    std::unique_ptr<Scene> persistent;
    std::unique_ptr<Scene> prototypes;

    HookList hooks[3];
    std::vector<Ref<Component>> firstFrameQueue;
    std::vector<std::unique_ptr<RoutineEntry>> routines;  // index 0 unused; entries are reused
    std::vector<std::uint32_t> freeRoutines;
    std::vector<Invoke> invokes;
    std::uint64_t invokeOrder = 0;
    RoutineEntry* runningEntry = nullptr;
    std::uint64_t passStamp = 1;
    std::uint64_t hierarchyStamp = 1;
    std::vector<Object*> destroyedObjects;
    std::vector<Component*> destroyedComponents;
    bool inEndOfFrame = false;
    World* previous = nullptr;
    Slots* previousSlots = nullptr;
};


}  // namespace engine
