/*
 * Measures scene objects, edits layers and children, and sizes camera views through static
 * helpers. Measurement rests on probes for colliders and for drawn corners: GetBounds asks about a
 * single object, while GetCalculatedBounds sends a probe down the tree through Grow. The last
 * frustum size is kept in the current application's state and shared between cameras, so a caller
 * must ask for a recalculation to get the size that fits its own camera.
 */
#include "framework/utils/engine_extensions.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/log.h"
#include "engine/core/application.h"
#include "engine/physics/colliders.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace Vexmoor {

void ComponentExtension::WarnSlowSearch(const char* name) {
    base::Log::Warning("{} may decrease perfomance! Only for use inEditor mode.", name);
}

bool EngineExtensions::IsInLayerMask(std::int32_t layerMask, int layer) {
    // Wraps the layer into 0 to 31, negatives too: 33 becomes 1, and -1 becomes (-1 + 32) % 32 =
    // 31. Shifting by a value outside that range would be undefined.
    const int bit = ((layer % 32) + 32) % 32;
    return (static_cast<std::uint32_t>(layerMask) >> bit & 1u) != 0;
}

int EngineExtensions::LayerMaskToLayer(std::int32_t layerMask) {
    if (layerMask <= 0) return -1;
    int highest = -1;
    // Bit 31 is the sign bit, already turned away above. Later hits overwrite earlier ones: mask
    // 10 has bits 1 and 3 set and gives 3.
    for (int bit = 0; bit < 31; ++bit) {
        if ((layerMask >> bit) & 1) highest = bit;
    }
    return highest;
}

namespace {
bool Excluded(const engine::Object* child, const std::vector<engine::Object*>* exclude) {
    return exclude != nullptr && std::find(exclude->begin(), exclude->end(), child) != exclude->end();
}
}  // namespace

void EngineExtensions::DestroyChildren(engine::Object& parent, const std::vector<engine::Object*>* exclude) {
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        engine::Object* child = parent.Child(i);
        if (!Excluded(child, exclude)) engine::Object::Destroy(child);
    }
    engine::LayoutPass::RunPass();
}

void EngineExtensions::DestroyChildrenImmediate(engine::Object& parent, const std::vector<engine::Object*>* exclude) {
    std::vector<engine::Object*> snapshot;
    // The pointers are copied out before the first Destroy, so the walk doesn't depend on the
    // child list staying put.
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) snapshot.push_back(parent.Child(i));
    for (engine::Object* child : snapshot) {
        if (!Excluded(child, exclude)) engine::Object::Destroy(child);
    }
}

void EngineExtensions::SetAlpha(engine::Image& image, float alpha) { image.SetColor(image.Color().WithAlpha(alpha)); }

void EngineExtensions::SetLayerRecursively(engine::Object& object, int layer) {
    object.SetLayer(layer);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) SetLayerRecursively(*object.Child(i), layer);
}

float EngineExtensions::GetMaxAxisSize(const base::Bounds& box) {
    return std::max({box.size.x, box.size.y, box.size.z});
}
float EngineExtensions::Width(const base::Bounds& box) { return std::fabs(box.size.x); }
float EngineExtensions::Height(const base::Bounds& box) { return std::fabs(box.size.y); }

namespace {

/// What a graphic covers on the canvas, as a flat box.
std::optional<base::Bounds> DrawnBounds(const engine::Object& object) {
    const auto* graphic = object.GetComponent<engine::Graphic>();
    const engine::RectTransform* rect = object.Rect();
    if (graphic == nullptr || rect == nullptr) return std::nullopt;
    const auto corners = rect->WorldCorners();
    // Starts as a point on the first corner, not at the origin, so the origin isn't drawn into the
    // result.
    base::Bounds box{base::Vec3(corners[0]), {}};
    for (const auto& corner : corners) box.Encapsulate(base::Vec3(corner));
    return box;
}

std::optional<base::Bounds> ColliderBounds(const engine::Object& object) {
    if (const auto* box = object.GetComponent<engine::BoxCollider>()) return box->WorldBounds();
    if (const auto* flat = object.GetComponent<engine::BoxCollider2D>()) return flat->WorldBounds();
    return std::nullopt;
}

// Takes in what find gives for this object, then goes down through its children. An inactive child
// cuts off its whole branch, but the starting object isn't tested. The flag is shared by the whole
// walk and lets the caller tell an untouched box from a grown one.
template <typename Find>
void Grow(const engine::Object& object, base::Bounds& box, bool& any, Find&& find) {
    if (const auto found = find(object)) {
        box.Encapsulate(*found);
        any = true;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        const engine::Object& child = *object.Child(i);
        if (child.ActiveInHierarchy()) Grow(child, box, any, find);
    }
}

/// The camera's view, shared by every caller, as the frustum size last worked out.
struct FrustumSize {
    base::Vec2 _frustumSize;
};

}  // namespace

base::Bounds EngineExtensions::GetBounds(const engine::Object& parent, const std::string& childName) {
    const engine::Object* child = parent.Find(childName);
    return GetBounds(child ? *child : parent);
}

base::Bounds EngineExtensions::GetBounds(const engine::Object& object) {
    if (const auto box = ColliderBounds(object)) return *box;
    if (const auto drawn = DrawnBounds(object)) return *drawn;
    return {{0.5f, 0.5f, 0.5f}, {1, 1, 1}};
}

base::Bounds EngineExtensions::GetCalculatedBounds(const engine::Object& parent) {
    // The box only grows from the origin, so the origin stays inside: a lone collider from 2 to 3
    // on x yields 0 to 3.
    base::Bounds box{};
    bool any = false;
    Grow(parent, box, any, [](const engine::Object& o) {
        if (const auto* c = o.GetComponent<engine::BoxCollider>()) return std::optional<base::Bounds>(c->WorldBounds());
        return std::optional<base::Bounds>();
    });
    // The box is still untouched here. A single 3D box collider found by the first walk is enough
    // to leave drawn shapes out.
    if (!any) Grow(parent, box, any, DrawnBounds);
    return box;
}

base::Vec2 CameraExtensions::CalculateFrustum(const engine::Camera& camera, float distance, bool recalculate) {
    // A reference into the application's state, so the assignment below outlives the call. Without
    // recalculate, the camera and distance play no part in the answer.
    auto& stored = engine::Application::Current().State<FrustumSize>()._frustumSize;
    if (recalculate) {
        // Twice the distance times the tangent of half the angle: 90 degrees at distance 5 gives a
        // height of 10, and an aspect of 2 makes the width 20.
        const float h = std::fabs(2 * distance * std::tan(camera.fieldOfView * 0.5f * 0.017453292f));
        stored = {camera.Aspect() * h, h};
    }
    return stored;
}

void CameraExtensions::FitPerspective(engine::Camera& camera, float cameraDistance, const base::Bounds& box) {
    const base::Vec3 extent = box.Max() - box.Min();
    const float s = std::max({extent.x, extent.y, extent.z});
    // Half the largest side, plus the distance at which that side times cameraDistance fills the
    // view's height. A side of 4, a cameraDistance of 1 and 90 degrees give 2 + 4 / 2 = 4.
    const float d = s * 0.5f + s * cameraDistance / (2 * std::tan(camera.fieldOfView * 0.008726646f));
    camera.SetPosition(engine::Camera::Forward() * -d);
}

void CameraExtensions::CalcFOV(engine::Camera& camera, float defaultFov, float aspect) {
    const float pixelAspect = static_cast<float>(camera.PixelWidth()) / static_cast<float>(std::max(1, camera.PixelHeight()));
    // Scales in proportion: a default of 60 with aspect 1.5 on a square screen gives 90. The
    // stored frustum size stays as it was until CalculateFrustum recalculates.
    camera.fieldOfView = defaultFov * aspect / pixelAspect;
}

float CameraExtensions::CalculateOrtographicSize(const engine::Camera& camera, float width) {
    const float w = static_cast<float>(camera.PixelWidth());
    const float h = static_cast<float>(camera.PixelHeight());
    return h < w ? h / w * width * 0.5f : w / h * width * 0.5f;
}

base::Vec2 CameraExtensions::GetOrthoSize(const engine::Camera& camera) {
    const float w = static_cast<float>(camera.PixelWidth());
    const float h = static_cast<float>(camera.PixelHeight());
    const float r = std::min(w, h) / std::max(w, h);
    return {r * 2 * camera.orthographicSize, 2 * camera.orthographicSize};
}

base::Bounds CameraExtensions::OrthographicBounds(const engine::Camera& camera) {
    const float ratio = static_cast<float>(camera.PixelWidth()) / static_cast<float>(std::max(1, camera.PixelHeight()));
    // A flat box centred on the camera: 2000 by 1000 pixels with an orthographic size of 5 gives
    // 20 by 10.
    return {camera.Position(), {ratio * 2 * camera.orthographicSize, 2 * camera.orthographicSize, 0}};
}

}  // namespace Vexmoor
