/*
 * Creates or copies objects under a parent transform, then either keeps their world placement or
 * moves them to the world origin.
 */
#include "framework/utils/scene_object_extension.h"

namespace {

// Must follow parenting, as the world angle includes the parent's: with a parent at 30 degrees and
// a local z of 15, z becomes 15 - 45 = -30 and cancels the parent. The x and y angles stay.
void PlaceAtWorldOrigin(engine::Object& child) {
    engine::Transform& transform = child.GetTransform();
    const base::Vec3 euler = transform.LocalEulerAngles();
    transform.SetLocalEulerAngles({euler.x, euler.y, euler.z - transform.WorldAngle()});
    transform.SetPosition({});
}

}  // namespace

engine::Object* SceneObjectExtension::AddChild(engine::Transform& parent, const engine::Object& templateObject) {
    engine::Object* copy = engine::Object::Instantiate(templateObject, &parent.GetObject());
    if (copy != nullptr) PlaceAtWorldOrigin(*copy);
    return copy;
}

engine::Object* SceneObjectExtension::AddChild(engine::Transform& parent, const std::string& name) {
    engine::Object* child = engine::Object::Create(name, nullptr, false);
    child->SetParent(&parent.GetObject(), true);
    return child;
}

engine::Object* SceneObjectExtension::AddNewChild(engine::Transform& parent, const std::string& name) {
    engine::Object* child = engine::Object::Create(name, nullptr, false);
    child->SetParent(&parent.GetObject(), false);
    PlaceAtWorldOrigin(*child);
    child->GetTransform().SetLocalScale({1, 1, 1});
    return child;
}
