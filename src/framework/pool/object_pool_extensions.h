/*
 * Lets a caller write a pool operation with a reference to the template or copy where the pool
 * takes a pointer. The functions pass the argument's address on and keep no state, so the pool's
 * own rules and results apply unchanged. The overloads come in two sets: one for engine::Object,
 * and one for types derived from engine::Component, which the requires clauses take out of
 * overload resolution for other types.
 */
#pragma once

#include <type_traits>
#include <utility>
#include <vector>

#include "framework/pool/object_pool.h"

/// The pool's operations as calls on the template or copy itself, for code that reads better that
/// way; each forwards to the pool's static operation of the same name.
namespace Vexmoor::ObjectPool::ObjectPoolExtensions {

inline void CreatePool(engine::Object& templ, int initialSize = 0) { ObjectPool::CreatePool(&templ, initialSize); }

// The extra arguments keep their value category, so an rvalue reaches the pool as an rvalue and
// the pool's own Spawn overloads decide which combinations compile.
template <typename... Args>
engine::Object* Spawn(engine::Object& templ, Args&&... args) {
    return ObjectPool::Spawn(&templ, std::forward<Args>(args)...);
}

inline void Recycle(engine::Object& copy) { ObjectPool::Recycle(&copy); }
inline void RecycleAll(engine::Object& templ) { ObjectPool::RecycleAll(&templ); }
inline int CountPooled(engine::Object& templ) { return ObjectPool::CountPooled(&templ); }
inline int CountSpawned(engine::Object& templ) { return ObjectPool::CountSpawned(&templ); }

// A named list passed without std::move is copied and the caller's own list stays as it was, so
// use the returned one.
inline std::vector<engine::Object*> GetPooled(engine::Object& templ, std::vector<engine::Object*> list = {},
                                              bool appendList = false) {
    return ObjectPool::GetPooled(&templ, std::move(list), appendList);
}
inline std::vector<engine::Object*> GetSpawned(engine::Object& templ, std::vector<engine::Object*> list = {},
                                               bool appendList = false) {
    return ObjectPool::GetSpawned(&templ, std::move(list), appendList);
}

inline void DestroyPooled(engine::Object& templ) { ObjectPool::DestroyPooled(&templ); }
inline void DestroyAll(engine::Object& templ) { ObjectPool::DestroyAll(&templ); }

// The same for a component of the template or copy.
template <typename T>
void CreatePool(T& templ, int initialSize = 0)
    requires std::is_base_of_v<engine::Component, T>
{
    ObjectPool::CreatePool(&templ, initialSize);
}
template <typename T, typename... Args>
T* Spawn(T& templ, Args&&... args)
    requires std::is_base_of_v<engine::Component, T>
{
    return ObjectPool::Spawn(&templ, std::forward<Args>(args)...);
}
template <typename T>
void Recycle(T& copy)
    requires std::is_base_of_v<engine::Component, T>
{
    ObjectPool::Recycle(&copy);
}
// The owning object is passed here, unlike in CreatePool, Spawn and Recycle above, which hand over
// the component pointer itself.
template <typename T>
void DestroyPooled(T& templ)
    requires std::is_base_of_v<engine::Component, T>
{
    ObjectPool::DestroyPooled(&templ.GetObject());
}
template <typename T>
void DestroyAll(T& templ)
    requires std::is_base_of_v<engine::Component, T>
{
    ObjectPool::DestroyAll(&templ.GetObject());
}

}  // namespace Vexmoor::ObjectPool::ObjectPoolExtensions
