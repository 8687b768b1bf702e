#include "base/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {
namespace {

struct CopyPair {
    const Component* source;
    Component* copy;
};

/// Makes the objects and components of the copy, empty, and maps each original to its copy.
Object* CopyTree(World& world, const Object& source, Object* parent, CopyContext& context,
                 std::vector<CopyPair>& pairs) {
    Object* copy = world.CreateObject(source.Name(), parent, nullptr, source.Rect() != nullptr);
    copy->SetLayer(source.Layer());
    copy->SetTag(source.Tag());
    context.map[&source] = copy;
    const auto sourceComponents = source.Components();
    pairs.push_back({sourceComponents[0].get(), &copy->GetTransform()});
    context.map[sourceComponents[0].get()] = &copy->GetTransform();
    for (std::size_t i = 1; i < sourceComponents.size(); ++i) {
        const Component& original = *sourceComponents[i];
        if (original.IsDestroyed()) continue;
        Component* made = world.AddComponent(*copy, original.Type());
        if (made == nullptr) continue;
        context.map[&original] = made;
        pairs.push_back({&original, made});
    }
    for (std::size_t i = 0; i < source.ChildCount(); ++i) {
        const Object& child = *source.Child(i);
        if (child.IsDestroyed()) continue;
        Object* childCopy = CopyTree(world, child, copy, context, pairs);
        if (!child.ActiveSelf()) world.SetActive(*childCopy, false);
    }
    return copy;
}

}  // namespace

/// Copies the trees under an inactive holder, so that no call runs before every field of every copy
/// is set, then hands each copy to `place`, which moves it where it belongs.
template <typename Place>
std::vector<Object*> CopyTrees(std::span<const Object* const> originals, Place&& place) {
    World& world = World::Current();
    Object* holder = world.CreateObject("copy", nullptr, &world.PrototypeScene(), false);
    CopyContext context;
    std::vector<CopyPair> pairs;
    std::vector<Object*> copies;
    for (const Object* original : originals) {
        Object* copy = CopyTree(world, *original, holder, context, pairs);
        world.SetActive(*copy, false);
        copies.push_back(copy);
    }
    for (const auto& [source, made] : pairs) {
        CopyFields(source->Type(), made, source, context);
        world.SetEnabled(*made, source->Enabled());
    }
    // Every copy is in place before any of them wakes, as a loaded scene is: a copy's first calls may
    // reach the others (and activate one that was authored inactive, which then stays active).
    for (std::size_t i = 0; i < copies.size(); ++i) place(*copies[i], *originals[i]);
    for (std::size_t i = 0; i < copies.size(); ++i) {
        if (originals[i]->ActiveSelf() && !copies[i]->IsDestroyed()) world.SetActive(*copies[i], true);
    }
    world.Destroy(*holder);
    return copies;
}

Object* Object::Instantiate(const Object& original, Object* parent, bool keepWorldPosition) {
    if (original.IsDestroyed()) {
        base::Log::Error("Can't copy \"{}\": it has been destroyed", original.Name());
        return nullptr;
    }
    World& world = World::Current();
    const Object* list[] = {&original};
    return CopyTrees(list, [&](Object& copy, const Object& source) {
        world.SetParent(copy, parent, parent ? nullptr : &world.ActiveScene());
        if (keepWorldPosition) copy.GetTransform().SetPosition(source.GetTransform().Position());
    }).front();
}

std::vector<Object*> Object::InstantiateRoots(std::span<Object* const> originals, Scene& scene) {
    World& world = World::Current();
    std::vector<const Object*> list(originals.begin(), originals.end());
    return CopyTrees(list, [&](Object& copy, const Object&) { world.SetParent(copy, nullptr, &scene); });
}

}  // namespace engine
