/*
 * Connects components and objects to the running world, and walks and reorders the object tree.
 * Timers, routines, activation, creation and destruction go straight to World::Current(), while
 * searches and sibling moves work on the lists here. An object is owned by one list, its parent's
 * children or, without a parent, its scene's roots, so a move takes the owning pointer out of one
 * place and puts it in another.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "base/log.h"
#include "engine/core/world.h"

namespace engine {
namespace detail {

// Defined here because ref.h knows both classes only by forward declaration and cannot call their
// members.
SlotId SlotOfComponent(const Component* component) { return component->Slot(); }
SlotId SlotOfObject(const Object* object) { return object->Slot(); }

// The name comes from the reference's static type, since the target can no longer be asked for its
// own.
void ThrowNullReference(const std::type_info& type) {
    throw NullReferenceError("reference to a " + DotNameOf(type) + " that is gone");
}

}  // namespace detail

// ---- Component -----------------------------------------------------------------------------------

Component::~Component() = default;

Transform& Component::GetTransform() const { return owner->GetTransform(); }
RectTransform* Component::RectT() const { return owner->Rect(); }
const std::string& Component::Name() const { return owner->Name(); }

void Component::SetEnabled(bool value) { World::Current().SetEnabled(*this, value); }
// Follows the life-cycle calls rather than the enabled flag, so an enabled component still reads
// false until OnEnabled has run.
bool Component::IsActiveAndEnabled() const { return callbacksOn && !destroyed; }

RoutineHandle Component::StartRoutine(Routine routine) {
    return World::Current().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    World::Current().StopRoutine(handle);
    handle = {};
}

void Component::StopAllRoutines() { World::Current().StopRoutinesOf(*this); }
bool Component::IsRunning(RoutineHandle handle) const { return World::Current().IsRunning(handle); }

void Component::Invoke(double seconds, std::function<void()> callback) {
    // An interval of -1 marks a call made once; the flag after it chooses real time over scaled
    // time.
    World::Current().AddInvoke(*this, seconds, -1, false, std::move(callback));
}
void Component::InvokeRealtime(double seconds, std::function<void()> callback) {
    World::Current().AddInvoke(*this, seconds, -1, true, std::move(callback));
}
void Component::InvokeRepeating(double delay, double interval, std::function<void()> callback) {
    World::Current().AddInvoke(*this, delay, interval, false, std::move(callback));
}
void Component::CancelInvokes() { World::Current().CancelInvokes(*this); }

// ---- Object --------------------------------------------------------------------------------------

Object::~Object() = default;

Object* Object::Create(std::string name, Object* parent, bool rectTransform) {
    return World::Current().CreateObject(std::move(name), parent, nullptr, rectTransform);
}

void Object::Destroy(Object* object) {
    if (object != nullptr) World::Current().Destroy(*object);
}

void Object::Destroy(Component* component) {
    if (component != nullptr) World::Current().Destroy(*component);
}

void Object::KeepAcrossSceneLoads(Object* object) {
    if (object == nullptr || object->destroyed) return;
    World& world = World::Current();
    // What survives a load is a whole tree: keeping a child keeps its root.
    while (object->parent != nullptr) object = object->parent;
    // Leaving early keeps the tree's place among the persistent roots.
    if (object->scene == &world.PersistentScene()) return;
    auto& from = object->scene->roots;
    const auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == object; });
    if (it == from.end()) return;
    // Ownership is taken before the erase, which would otherwise delete the whole tree.
    std::unique_ptr<Object> owned = std::move(*it);
    from.erase(it);
    // Each node stores its own scene, so the whole tree has to be updated, not just the root.
    std::vector<Object*> stack{object};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->scene = &world.PersistentScene();
        for (const auto& child : o->children) stack.push_back(child.get());
    }
    world.PersistentScene().roots.push_back(std::move(owned));
}

void Object::SetActive(bool value) { World::Current().SetActive(*this, value); }

void Object::SetParent(Object* newParent, bool keepWorldPosition) {
    // Read before the parent changes, because the new parent can shift where the object stands.
    const base::Vec2 world = transform->Position();
    World::Current().SetParent(*this, newParent, nullptr);
    if (keepWorldPosition) transform->SetPosition(world);
}

std::size_t Object::SiblingIndex() const {
    const auto& list = parent ? parent->children : scene->roots;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return i;
    }
    return 0;
}

void Object::SetSiblingIndex(std::size_t index) {
    auto& list = parent ? parent->children : scene->roots;
    const std::size_t from = SiblingIndex();
    // Relies on the list holding this object: with an empty list, size() - 1 would wrap around.
    index = std::min(index, list.size() - 1);
    if (from == index) return;
    std::unique_ptr<Object> owned = std::move(list[from]);
    // Erasing first makes the index the final position. Moving A to 2 in A, B, C, D leaves B, C,
    // D, then gives B, C, A, D.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
    if (parent != nullptr) parent->NoteChildrenChanged();
    World::Current().NoteHierarchyChanged();
    transform->MarkDirty();
}

void Object::NoteChildrenChanged() {
    // One counter for all objects, so that a stamp is never seen twice, even on a reused object.
    static std::uint64_t next = 1;
    childrenStamp = next++;
}

void Object::SetAsLastSibling() {
    const auto& list = parent ? parent->children : scene->roots;
    SetSiblingIndex(list.size() - 1);
}

// Empty parts and "." are skipped, so "A//B" equals "A/B" and an empty path gives this object.
// Each step takes the first live child with the name and never backtracks: if two children are
// called "Panel" and only the second has a "Title", "Panel/Title" gives null.
Object* Object::Find(std::string_view path) const {
    const Object* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            current = current->parent;
            if (current == nullptr) return nullptr;
            continue;
        }
        const Object* next = nullptr;
        for (const auto& child : current->children) {
            if (!child->destroyed && child->name == part) {
                next = child.get();
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
    }
    return const_cast<Object*>(current);
}

// A child's whole subtree is searched before its next sibling, so a deeper match can win over a
// later direct child. A destroyed child hides its descendants too.
Object* Object::FindDeep(std::string_view childName) const {
    for (const auto& child : children) {
        if (child->destroyed) continue;
        if (child->name == childName) return child.get();
        if (Object* found = child->FindDeep(childName)) return found;
    }
    return nullptr;
}

// Starts at the parent, so an object does not count as its own descendant.
bool Object::IsDescendantOf(const Object& ancestor) const {
    for (const Object* o = parent; o != nullptr; o = o->parent) {
        if (o == &ancestor) return true;
    }
    return false;
}

// Includes the root's name, as in "Canvas/Panel/Title", whereas Find called on that root expects
// "Panel/Title".
std::string Object::Path() const {
    std::string path = name;
    for (const Object* o = parent; o != nullptr; o = o->parent) path = o->name + "/" + path;
    return path;
}

Component* Object::AddComponent(const TypeInfo& type) { return World::Current().AddComponent(*this, type); }

}  // namespace engine
