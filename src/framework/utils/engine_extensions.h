#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"

namespace Vexmoor {

/// Searches and additions on scene objects.
class ComponentExtension {
public:
    /// Copies a template as a child of the parent and gives its T, or null.
    template <typename T>
    static T* AddChild(engine::Component& parent, const engine::Object& templateObject) {
        engine::Object* copy = engine::Object::Instantiate(templateObject, &parent.GetObject());
        if (copy != nullptr) copy->GetTransform().SetPosition({});
        return copy ? copy->GetComponent<T>() : nullptr;
    }

    /// Breadth first from the component's object, inactive children included, at most 1000 objects.
    template <typename T>
    static T* GetComponentInChildrenRecursive(const engine::Component& component) {
        WarnSlowSearch("GetComponentInChildrenRecursive");
        std::vector<const engine::Object*> queue{&component.GetObject()};
        for (std::size_t examined = 0; examined < queue.size() && examined < 1000; ++examined) {
            const engine::Object* object = queue[examined];
            if (T* found = object->GetComponent<T>()) return found;
            for (std::size_t i = 0; i < object->ChildCount(); ++i) queue.push_back(object->Child(i));
        }
        return nullptr;
    }

    /// The object itself and its ancestors, nearest first, at most 100 objects.
    template <typename T>
    static T* GetComponentInParentRecursive(const engine::Component& component) {
        WarnSlowSearch("GetComponentInParentRecursive");
        int examined = 0;
        for (const engine::Object* o = &component.GetObject(); o != nullptr && examined < 100; o = o->Parent(), ++examined) {
            if (T* found = o->GetComponent<T>()) return found;
        }
        return nullptr;
    }

private:
    static void WarnSlowSearch(const char* name);
};

/// Operations on layers, children and images.
class EngineExtensions {
public:
    static bool IsInLayerMask(std::int32_t layerMask, int layer);
    /// The number of the highest set bit; −1 for 0 or a negative mask.
    static int LayerMaskToLayer(std::int32_t layerMask);
    /// Every direct child not in the list goes at the end of the frame; layouts refresh at once.
    static void DestroyChildren(engine::Object& parent, const std::vector<engine::Object*>* exclude = nullptr);
    /// The same without waiting for the frame's end: the children are gone when this returns as
    /// far as any reference can tell; their memory goes at the frame's end as every object's does.
    static void DestroyChildrenImmediate(engine::Object& parent, const std::vector<engine::Object*>* exclude = nullptr);
    static void SetAlpha(engine::Image& image, float alpha);
    static void SetLayerRecursively(engine::Object& object, int layer);

    static float GetMaxAxisSize(const base::Bounds& box);
    static float Width(const base::Bounds& box);
    static float Height(const base::Bounds& box);
    /// The bounds of the named child when the parent has one, else of the parent.
    static base::Bounds GetBounds(const engine::Object& parent, const std::string& childName);
    /// Of its own 3D collider, else its 2D collider, else what it draws, else a unit box at (0.5, 0.5, 0.5).
    static base::Bounds GetBounds(const engine::Object& object);
    /// From an empty box at the origin, grown over the colliders of the object and its active
    /// descendants, or over what they draw when there are no colliders.
    static base::Bounds GetCalculatedBounds(const engine::Object& parent);
};

/// Fitting cameras to views and the screen.
class CameraExtensions {
public:
    /// The size of the view at a distance; only a recalculation stores a new one.
    static base::Vec2 CalculateFrustum(const engine::Camera& camera, float distance, bool recalculate);
    static void FitPerspective(engine::Camera& camera, float cameraDistance, const base::Bounds& box);
    static void CalcFOV(engine::Camera& camera, float defaultFov, float aspect);
    static float CalculateOrtographicSize(const engine::Camera& camera, float width);
    static base::Vec2 GetOrthoSize(const engine::Camera& camera);
    static base::Bounds OrthographicBounds(const engine::Camera& camera);
};

}  // namespace Vexmoor
