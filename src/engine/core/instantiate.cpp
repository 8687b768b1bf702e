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
Object* CopyTree(World& world, const Object& source, Object* parent, Scene* scene, CopyContext& context,
                 std::vector<CopyPair>& pairs) {
    Object* copy = world.CreateObject(source.Name(), parent, scene, source.Rect() != nullptr);
    copy->SetLayer(source.Layer());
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
        Object* childCopy = CopyTree(world, child, copy, scene, context, pairs);
        if (!child.ActiveSelf()) world.SetActive(*childCopy, false);
    }
    return copy;
}

}  // namespace

Object* Object::Instantiate(const Object& original, Object* parent, bool keepWorldPosition) {
    World& world = World::Current();
    if (original.IsDestroyed()) {
        base::Log::Error("Can't copy \"{}\": it has been destroyed", original.Name());
        return nullptr;
    }
    // Build the copy under an inactive holder so that no call runs before every field is set.
    Object* holder = world.CreateObject("copy", nullptr, &world.PrototypeScene(), false);
    CopyContext context;
    std::vector<CopyPair> pairs;
    Object* copy = CopyTree(world, original, holder, nullptr, context, pairs);
    for (const auto& [source, made] : pairs) {
        CopyFields(source->Type(), made, source, context);
        made->enabled = source->Enabled();
    }
    copy->GetTransform().MarkDirty();
    const base::Vec2 worldPosition = original.GetTransform().Position();
    const bool active = original.ActiveSelf();
    copy->activeSelf = false;
    Scene* target = parent ? nullptr : &world.ActiveScene();
    world.SetParent(*copy, parent, target);
    world.Destroy(*holder);
    if (keepWorldPosition) copy->GetTransform().SetPosition(worldPosition);
    world.SetActive(*copy, active);
    return copy;
}

}  // namespace engine
