/*
 * Keeps references to the enabled 3D boxes and answers two kinds of question from them: what a ray
 * meets first, and which boxes have newly come into a trigger. Colliders add and remove themselves
 * through the static calls, which do nothing without a Physics system. OnAnimate compares this
 * frame's overlapping pairs with those of the frame before, stores the new set, and only then
 * tells the handlers.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/log.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

std::uint64_t Key(const Component& c) {
    const SlotId id = c.Slot();
    // Index in the upper half, generation in the lower: index 3 with generation 2 gives 3 * 2^32 +
    // 2. Both take part, so the same index with another generation makes another key.
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

bool Overlap(const base::Bounds& a, const base::Bounds& b) {
    const base::Vec3 alo = a.Min(), ahi = a.Max(), blo = b.Min(), bhi = b.Max();
    // Boxes that merely share a face count as overlapping.
    return alo.x <= bhi.x && blo.x <= ahi.x && alo.y <= bhi.y && blo.y <= ahi.y && alo.z <= bhi.z && blo.z <= ahi.z;
}

/// The slab test: where the ray enters the box, or none.
std::optional<float> Enter(const Ray& ray, const base::Bounds& box) {
    const base::Vec3 lo = box.Min(), hi = box.Max();
    const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const float l[3] = {lo.x, lo.y, lo.z};
    const float h[3] = {hi.x, hi.y, hi.z};
    // The stretch of the ray inside all slabs so far. Starting at 0 leaves out what lies behind
    // the origin: along +z from 0, a box from 4 to 6 gives 4, one from -6 to -4 brings far down to
    // -4 and is missed. An origin inside the box gives 0.
    float near = 0, far = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        // Parallel to these faces, the ray is between them along its whole length or not at all;
        // dividing by a direction near zero would tell nothing.
        if (std::fabs(d[i]) < 1e-12F) {
            if (o[i] < l[i] || o[i] > h[i]) return std::nullopt;
            continue;
        }
        float t0 = (l[i] - o[i]) / d[i], t1 = (h[i] - o[i]) / d[i];
        // Going in the negative direction, the ray meets the higher face first.
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far) return std::nullopt;
    }
    return near;
}

}  // namespace

Physics* Physics::Find() { return Application::Exists() ? Application::Current().FindSystem<Physics>() : nullptr; }

void Physics::Add(BoxCollider& collider) {
    if (Physics* p = Find()) p->colliders.emplace_back(&collider);
}

void Physics::Remove(BoxCollider& collider) {
    Physics* p = Find();
    if (p == nullptr) return;
    // References whose box is gone are swept out on the same pass.
    std::erase_if(p->colliders, [&collider](const Ref<BoxCollider>& c) { return !c || c.Get() == &collider; });
}

std::vector<BoxCollider*> Physics::EnabledColliders() {
    std::vector<BoxCollider*> enabled;
    if (Physics* p = Find()) {
        for (const Ref<BoxCollider>& c : p->colliders) {
            if (c) enabled.push_back(c.Get());
        }
    }
    return enabled;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance) {
    Physics* p = Find();
    if (p == nullptr) return std::nullopt;
    const base::Vec3 d = ray.direction;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (length <= 0) return std::nullopt;
    // At unit length, the result of Enter is a distance in world units and can be held against
    // maxDistance. With direction (0, 0, 2), a box 4 units away would otherwise come out at 2.
    const Ray unit{ray.origin, d * (1.0F / length)};
    std::optional<RaycastHit> best;
    for (const Ref<BoxCollider>& ref : p->colliders) {
        BoxCollider* c = ref.Get();
        if (c == nullptr || !c->IsActiveAndEnabled()) continue;
        const auto t = Enter(unit, c->WorldBounds());
        // Of two boxes at the same distance, the one earlier in the list stays.
        if (!t || *t > maxDistance || (best && best->distance <= *t)) continue;
        best = RaycastHit{c, *t, unit.origin + unit.direction * *t};
    }
    return best;
}

base::Vec3 Physics::Rotate(base::Vec3 e, base::Vec3 v) {
    // The order of the three turns matters. Forward, (0, 0, 1), becomes (1, 0, 0) with y at 90
    // degrees and (0, -1, 0) with x at 90.
    const float x = e.x * base::kDegToRad, y = e.y * base::kDegToRad, z = e.z * base::kDegToRad;
    const base::Vec3 rz{v.x * std::cos(z) - v.y * std::sin(z), v.x * std::sin(z) + v.y * std::cos(z), v.z};
    const base::Vec3 rx{rz.x, rz.y * std::cos(x) - rz.z * std::sin(x), rz.y * std::sin(x) + rz.z * std::cos(x)};
    return {rx.x * std::cos(y) + rx.z * std::sin(y), rx.y, -rx.x * std::sin(y) + rx.z * std::cos(y)};
}

Ray Physics::ScreenPointToRay(const Camera& camera, base::Vec2 screen) {
    // At least one pixel, as both are divided by below.
    const float w = static_cast<float>(std::max(1, camera.PixelWidth()));
    const float h = static_cast<float>(std::max(1, camera.PixelHeight()));
    // From pixels to -1..1 across the view: x 200 of 800 gives -0.5.
    const float nx = screen.x / w * 2 - 1, ny = screen.y / h * 2 - 1;
    const base::Vec3 euler = camera.GetTransform().LocalEulerAngles();
    const base::Vec3 origin = camera.Position();
    if (camera.orthographic) {
        // Orthographic rays are parallel, so the point moves the origin and not the direction. The
        // size is half the view's height: 5 on 1600 by 900 pixels reaches about 8.9 to each side.
        const float halfH = camera.orthographicSize, halfW = halfH * w / h;
        return {origin + Rotate(euler, {nx * halfW, ny * halfH, 0}), Rotate(euler, {0, 0, 1})};
    }
    // The field of view is the full vertical angle: at 90 degrees the tangent is 1, and the top
    // edge's ray is (0, 1, 1) before turning. Its length isn't 1, which Raycast evens out.
    const float tanHalf = std::tan(camera.fieldOfView * 0.5F * base::kDegToRad);
    return {origin, Rotate(euler, {nx * tanHalf * w / h, ny * tanHalf, 1})};
}

void Physics::OnAnimate() {
    std::erase_if(colliders, [](const Ref<BoxCollider>& c) { return !c; });
    std::set<std::pair<std::uint64_t, std::uint64_t>> now;
    std::vector<std::pair<Ref<BoxCollider>, Ref<BoxCollider>>> entered;
    for (const Ref<BoxCollider>& t : colliders) {
        BoxCollider* trigger = t.Get();
        if (trigger == nullptr || !trigger->isTrigger || !trigger->IsActiveAndEnabled()) continue;
        const base::Bounds area = trigger->WorldBounds();
        for (const Ref<BoxCollider>& o : colliders) {
            BoxCollider* other = o.Get();
            // Boxes on the trigger's own object never set it off.
            if (other == nullptr || &other->GetObject() == &trigger->GetObject() || !other->IsActiveAndEnabled()) continue;
            if (!Overlap(area, other->WorldBounds())) continue;
            // The trigger comes first in the pair, so two triggers that overlap make two pairs and
            // each hears of the other.
            const auto pair = std::make_pair(Key(*trigger), Key(*other));
            now.insert(pair);
            if (touching.count(pair) == 0) entered.emplace_back(t, o);
        }
    }
    // Pairs that parted are missing from the new set, so coming back in is told again.
    touching = std::move(now);
    // Told after the walk, since a handler may enable, move or destroy boxes.
    for (auto& [t, o] : entered) {
        BoxCollider* trigger = t.Get();
        BoxCollider* other = o.Get();
        // An earlier handler may have destroyed either box.
        if (trigger == nullptr || other == nullptr) continue;
        std::vector<ITriggerEnterHandler*> handlers;
        trigger->GetObject().GetComponents(handlers);
        for (ITriggerEnterHandler* h : handlers) {
            try {
                h->OnTriggerEnter(*other);
            } catch (const std::exception& e) {
                base::Log::Error("A trigger handler on \"{}\" failed: {}", trigger->GetObject().Name(), e.what());
            }
        }
    }
}

}  // namespace engine
