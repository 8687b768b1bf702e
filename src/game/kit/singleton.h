#pragma once

#include <memory>
#include <string>

#include "base/log.h"
#include "engine/assets/assets.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace Vexmoor::Words {

namespace detail {
/// The first active and enabled component of type T in the loaded scenes or the persistent one.
template <typename T>
T* FindActiveInScenes() {
    engine::World& world = engine::World::Current();
    auto search = [](const engine::Scene& scene) -> T* {
        std::vector<T*> found;
        for (const auto& root : scene.roots) {
            if (root->IsDestroyed()) continue;
            found.clear();
            root->GetComponentsInChildren(found);
            for (T* candidate : found) {
                if (candidate->IsActiveAndEnabled()) return candidate;
            }
        }
        return nullptr;
    };
    for (engine::Scene* scene : world.LoadedScenes()) {
        if (T* found = search(*scene)) return found;
    }
    return search(world.PersistentScene());
}
}  // namespace detail

/// Base of the word game's scene singletons: the first component of its class to be created is the
/// one that `Instance` gives. The registration lives in the running application, so a game started
/// again begins with none.
template <typename T>
class SingletonComponent : public engine::Component {
public:
    /// The registered instance; when there is none, the first active one in the scene is
    /// registered (its creation call may not have run yet). None, with a warning, when there is none.
    static T* Instance() {
        if (T* found = InstanceIfAny()) return found;
        base::Log::Warning("[SingletonComponent] Returning null instance for component of type {}.",
                           engine::DotNameOf(typeid(T)));
        return nullptr;
    }

    /// The same, silent when there is none: for those who look before the scene that holds it loads.
    static T* InstanceIfAny() {
        if (T* registered = Registered().Get()) return registered;
        T* found = detail::FindActiveInScenes<T>();
        if (found != nullptr) Registered() = found;
        return found;
    }

    static bool Exists() { return Registered().Get() != nullptr; }

    /// Registers this object's T unless another is registered already, which then stays.
    bool SetInstance() {
        T* own = GetComponent<T>();
        T* registered = Registered().Get();
        if (registered != nullptr && registered != own) {
            base::Log::Warning("[SingletonComponent] Instance already set for type {}", engine::TypeOf<T>().name);
            return false;
        }
        Registered() = own;
        return true;
    }

    void OnCreated() override { SetInstance(); }

private:
    struct Slot {
        engine::Ref<T> instance;
    };
    static engine::Ref<T>& Registered() { return engine::Application::Current().State<Slot>().instance; }
};

/// A singleton over an authored record: read once from the record named after its class, or made
/// empty in memory when there is none.
template <typename T>
class SingletonAsset {
public:
    static std::shared_ptr<T> Instance() {
        auto& slot = engine::Application::Current().State<Slot>().asset;
        if (slot) return slot;
        const std::string name = engine::TypeOf<T>().name;
        if (engine::Application::Current().FindSystem<engine::Assets>() != nullptr) {
            slot = engine::Assets::Current().LoadRecord<T>(name);
        }
        if (!slot) {
            base::Log::Info("Creating Resources/{}.asset", name);
            slot = std::make_shared<T>();
        }
        return slot;
    }

private:
    struct Slot {
        std::shared_ptr<T> asset;
    };
};

/// Runs a routine for code without a component of its own; its object, "routine", goes with the
/// routine's end.
class RoutineStarter : public engine::Component {
public:
    /// A new "routine" object that runs the routine and then destroys itself.
    static RoutineStarter* StartRoutine(engine::Routine routine);
    /// Runs the routine on this object, which is destroyed when the routine ends.
    void RunRoutine(engine::Routine routine);

    static void Describe(engine::TypeBuilder<RoutineStarter>& b);

private:
    engine::Routine RunThenDestroy(engine::Routine routine);
};

}  // namespace Vexmoor::Words
