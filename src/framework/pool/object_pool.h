#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "framework/scenes/scene_loading_handler.h"

namespace Vexmoor::ObjectPool {

/// A component of a pooled copy that forgets its last use when the copy is handed back.
class IObjectPoolReusable {
public:
    virtual ~IObjectPoolReusable() = default;
    virtual void ClearForReuse() = 0;
};

enum class StartupPoolMode : std::uint8_t { OnCreated = 0, OnFirstFrame = 1, CallManually = 2 };

/// A pool made in advance: so many copies of a template.
struct StartupPool {
    std::int32_t size = 0;
    engine::Ref<engine::Object> template_;
    static void Describe(engine::TypeBuilder<StartupPool>& b);
};

/// Keeps reusable copies of scene objects by the template they were made from. A handed-back copy
/// is deactivated and parked under the pool's object until its template is asked for again. Every
/// operation is static and works on the current pool, found or made on first use. Positions are
/// world units, rotations degrees about the axis out of the screen. Main thread only.
class ObjectPool : public engine::Component {
public:
    StartupPoolMode startupPoolMode = StartupPoolMode::OnCreated;
    std::vector<StartupPool> startupPools;
    std::vector<engine::Ref<engine::Object>> ReturnInPoolOnSceneLoading;

    void OnCreated() override;
    void OnFirstFrame() override;
    /// Hands back every copy of the templates chosen for it; called when a scene transition begins.
    void OnLoadingSceneBegin();

    static ObjectPool& instance();
    static void CreateStartupPools();
    static void CreatePool(engine::Object* templ, int initialSize);

    static engine::Object* Spawn(engine::Object* templ, engine::Object* parent, base::Vec2 position, float rotation);
    static engine::Object* Spawn(engine::Object* templ, engine::Object* parent, base::Vec2 position) {
        return Spawn(templ, parent, position, 0);
    }
    static engine::Object* Spawn(engine::Object* templ, base::Vec2 position, float rotation) {
        return Spawn(templ, nullptr, position, rotation);
    }
    static engine::Object* Spawn(engine::Object* templ, engine::Object* parent) { return Spawn(templ, parent, {}, 0); }
    static engine::Object* Spawn(engine::Object* templ, base::Vec2 position) { return Spawn(templ, nullptr, position, 0); }
    static engine::Object* Spawn(engine::Object* templ) { return Spawn(templ, nullptr, {}, 0); }

    /// Hands the copy back, or destroys it when this pool did not hand it out.
    static void Recycle(engine::Object* copy);
    static void Recycle(engine::Object* copy, engine::Object* templ);
    static void RecycleAll(engine::Object* templ);
    static void RecycleAll();

    static bool IsSpawned(engine::Object* object);
    /// Counts idle entries, including copies destroyed meanwhile that no Spawn has met yet.
    static int CountPooled(engine::Object* templ);
    static int CountSpawned(engine::Object* templ);
    static int CountAllPooled();
    static std::vector<engine::Object*> GetPooled(engine::Object* templ, std::vector<engine::Object*> list = {},
                                                  bool appendList = false);
    static std::vector<engine::Object*> GetSpawned(engine::Object* templ, std::vector<engine::Object*> list = {},
                                                   bool appendList = false);
    static void DestroyPooled(engine::Object* templ);
    static void DestroyAll(engine::Object* templ);

    // The same for a component of the template or copy: its object is meant, and results are
    // given as that object's component of the same type.
    template <typename T, typename... Args>
    static T* Spawn(T* templ, Args&&... args)
        requires std::is_base_of_v<engine::Component, T>
    {
        if (templ == nullptr) return Missing<T>();
        engine::Object* copy = Spawn(&templ->GetObject(), std::forward<Args>(args)...);
        return copy == nullptr ? nullptr : copy->GetComponent<T>();
    }
    template <typename T>
    static void CreatePool(T* templ, int initialSize)
        requires std::is_base_of_v<engine::Component, T>
    {
        if (templ == nullptr) {
            Missing<T>();
            return;
        }
        CreatePool(&templ->GetObject(), initialSize);
    }
    template <typename T>
    static void Recycle(T* copy)
        requires std::is_base_of_v<engine::Component, T>
    {
        Recycle(copy == nullptr ? nullptr : &copy->GetObject());
    }
    template <typename T>
    static int CountPooled(T* templ)
        requires std::is_base_of_v<engine::Component, T>
    {
        return templ == nullptr ? 0 : CountPooled(&templ->GetObject());
    }
    template <typename T>
    static int CountSpawned(T* templ)
        requires std::is_base_of_v<engine::Component, T>
    {
        return templ == nullptr ? 0 : CountSpawned(&templ->GetObject());
    }

    static void Describe(engine::TypeBuilder<ObjectPool>& b);

private:
    /// A template's identity: its slot, which no later object takes over once the template is
    /// gone (its address may be). The entry outlives the template.
    using Key = engine::SlotId;
    static Key KeyOf(const engine::Object* templ);
    struct Pool {
        Key key;
        std::deque<engine::Ref<engine::Object>> idle;
    };
    struct Handed {
        engine::Ref<engine::Object> copy;
        Key templ;
    };

    template <typename T>
    static T* Missing();
    static void LogMissingTemplate();
    Pool* FindPool(const engine::Object* templ) { return FindPool(KeyOf(templ)); }
    Pool* FindPool(Key key);
    /// Hands a copy back to the pool of the template with that identity.
    static void RecycleInto(engine::Object* copy, Key key);
    Handed* FindHanded(const engine::Object* copy);
    engine::Object* NewObject(engine::Object* templ, engine::Object* parent, base::Vec2 position, float rotation);
    static void Place(engine::Object& copy, engine::Object* parent, base::Vec2 position, float rotation);

    /// The scene-transition service, when one was bound as the pool was made.
    engine::Ref<ISceneLoadingHandler> _sceneLoadingHandler;
    std::vector<Pool> pooledObjects;
    std::vector<Handed> spawnedObjects;  // in the order handed out
    bool startupPoolsCreated = false;
};

template <typename T>
T* ObjectPool::Missing() {
    LogMissingTemplate();
    return nullptr;
}

}  // namespace Vexmoor::ObjectPool

template <>
struct engine::EnumTraits<Vexmoor::ObjectPool::StartupPoolMode> {
    static std::span<const engine::EnumEntry<Vexmoor::ObjectPool::StartupPoolMode>> Entries();
};
