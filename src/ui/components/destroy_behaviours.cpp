/*
 * Two components end their own object, by destroying it or recycling it through the pool, and
 * raise DestroyEvent with it. One polls the camera distance in a routine, the other counts its
 * lifetime down frame by frame. A recycled object can be enabled again, so both set their timers
 * anew in OnEnabled.
 */
#include "ui/components/destroy_behaviours.h"

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "framework/pool/object_pool_extensions.h"
#include "ui/components/scene_space.h"

namespace Vexmoor::Components {

namespace Pool = Vexmoor::ObjectPool::ObjectPoolExtensions;

void DestroyByCameraDistance::Describe(engine::TypeBuilder<DestroyByCameraDistance>& b) {
    b.Field("distance", &DestroyByCameraDistance::distance);
    b.Field("checkInterval", &DestroyByCameraDistance::checkInterval);
    b.Field("isRecycle", &DestroyByCameraDistance::isRecycle);
}

void DestroyByCameraDistance::OnEnabled() {
    startTimer = checkInterval;
    // Stopping first leaves a single polling routine, however often the object is enabled.
    StopAllRoutines();
    StartRoutine(StatusRoutine());
}

void DestroyByCameraDistance::OnFrame() {
    if (startTimer > 0) startTimer -= engine::Time::UnscaledDeltaTime();
}

engine::Routine DestroyByCameraDistance::StatusRoutine() {
    while (true) {
        const engine::Camera* camera = engine::Camera::Main();
        // Passes that come before OnFrame has run startTimer down only wait. Without a main camera
        // the routine keeps polling and destroys nothing.
        if (GetObject().ActiveInHierarchy() && startTimer <= 0 && camera != nullptr &&
            Distance(WorldPosition(GetTransform()), WorldPosition(camera->GetTransform())) > distance) {
            DestroyObject();
            co_return;
        }
        auto wait = engine::WaitRealSeconds{checkInterval};
        co_await wait;
    }
}

void DestroyByCameraDistance::DestroyObject() {
    if (!GetObject().ActiveInHierarchy()) return;
    StopAllRoutines();
    // Raised before the object is recycled or destroyed, so listeners still find it in place.
    DestroyEvent.Raise(&GetObject());
    if (isRecycle) Pool::Recycle(GetObject());
    else engine::Object::Destroy(&GetObject());
}

void DestroyByTime::Describe(engine::TypeBuilder<DestroyByTime>& b) {
    b.Field("lifetime", &DestroyByTime::lifetime);
    b.Field("isRecycle", &DestroyByTime::isRecycle);
    b.Field("destroyEffect", &DestroyByTime::destroyEffect);
    b.Action<&DestroyByTime::Init>("Init");
}

void DestroyByTime::Init() {
    timer = lifetime;
    expired = false;
}

void DestroyByTime::OnFirstFrame() { Init(); }
void DestroyByTime::OnEnabled() { Init(); }

void DestroyByTime::OnFrame() {
    if (expired) return;
    if (timer > 0) timer -= engine::Time::DeltaTime();
    // A lifetime of zero or less expires in the first OnFrame.
    if (timer <= 0) Expire();
}

void DestroyByTime::Expire() {
    // Set before the object goes, so that a later OnFrame cannot end it twice; Init clears it for
    // the next use.
    expired = true;
    expiring = true;
    if (!isRecycle) {
        // The engine calls OnDestroyed now, which leaves the effect.
        engine::Object::Destroy(&GetObject());
        return;
    }
    Pool::Recycle(GetObject());
    // A copy the pool never handed out is destroyed instead; OnDestroyed then leaves the effect.
    if (IsDestroyed()) return;
    // A recycled copy still exists and OnDestroyed has not run for it, so the effect and the event
    // are handled here. Clearing expiring afterwards matters because the copy may be used again
    // and later go down with its scene.
    Destroyed();
    expiring = false;
}

void DestroyByTime::OnDestroyed() {
    if (expiring) {
        Destroyed();
        return;
    }
    DestroyEvent.Raise(&GetObject());
}

void DestroyByTime::Destroyed() {
    engine::Object* effect = destroyEffect.Get();
    engine::Object* parent = GetObject().Parent();
    // An object without a parent can leave its effect; one whose parent is already destroyed
    // cannot. The event is raised in both cases.
    const bool placeLeft = parent == nullptr || !parent->IsDestroyed();
    if (effect != nullptr && placeLeft) {
        Vexmoor::ObjectPool::ObjectPool::Spawn(effect, parent, GetTransform().Position(), 0);
    }
    DestroyEvent.Raise(&GetObject());
}

}  // namespace Vexmoor::Components
