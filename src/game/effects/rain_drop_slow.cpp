/*
 * Runs a large drop down the parent while it shrinks and leaves small fading copies behind. The
 * run ends either at the bottom or when the drop has become too small, and both ways lead to the
 * same state: no new trail drops, and a wait for the old ones. OnFrame sends the large drop back
 * to its pool once activeDrops is empty. The trail pool is held in the application's state and is
 * used by all large drops.
 */
#include "game/effects/rain_drop_slow.h"

#include <algorithm>
#include <memory>

#include "base/log.h"
#include "engine/core/application.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/kit/object_pool.h"
#include "game/kit/ui_animation.h"

namespace Vexmoor::Words {

using engine::Random;

namespace {
/// The trail pool of the running application.
struct RainDropPoolState {
    std::unique_ptr<ObjectPool> pool;
};

std::unique_ptr<ObjectPool>& SharedPool() { return engine::Application::Current().State<RainDropPoolState>().pool; }
}  // namespace

void RainDropSlow::Describe(engine::TypeBuilder<RainDropSlow>& b) {
    b.Base<SpawnObject>();
    b.Field("minSize", &RainDropSlow::minSize).Field("maxSize", &RainDropSlow::maxSize);
    b.Field("minDuration", &RainDropSlow::minDuration).Field("maxDuration", &RainDropSlow::maxDuration);
    b.Field("shrinkRate", &RainDropSlow::shrinkRate).Field("minShrinkSize", &RainDropSlow::minShrinkSize);
    b.Field("rainDropStayDuration", &RainDropSlow::rainDropStayDuration);
    b.Field("rainDropFadeDuration", &RainDropSlow::rainDropFadeDuration);
    b.Field("rainDropSpacing", &RainDropSlow::rainDropSpacing);
    b.Field("rainDropScaleDown", &RainDropSlow::rainDropScaleDown);
    b.Field("rainDropOffset", &RainDropSlow::rainDropOffset);
    b.Field("rainDropTemplate", &RainDropSlow::rainDropTemplate);
}

ObjectPool* RainDropSlow::RainDropPool() { return SharedPool().get(); }

void RainDropSlow::Spawned() {
    engine::RectTransform* flight = FlightRect();
    if (flight == nullptr) return;
    engine::RectTransform& rect = *flight;
    auto& pool = SharedPool();
    // A drop without a template makes no pool, and LeaveTrailDrop then does nothing, so such a
    // drop still runs but leaves no trail.
    if (!pool && rainDropTemplate) {
        pool = std::make_unique<ObjectPool>(&rainDropTemplate->GetObject(), 1, GetObject().Parent(),
                                            ObjectPool::PoolBehaviour::CanvasGroup);
    }
    const float size = Random::Range(minSize, maxSize);
    SetSize(size);
    const float parentHeight = ParentSize().y;
    const float halfWidth = ParentSize().x / 2;
    // Half the drop's size is added at both ends to keep it out of sight there: with a parent 800
    // high and a size of 40, y runs from 420 to -420.
    rect.SetAnchoredPosition({Random::Range(-halfWidth, halfWidth), (size + parentHeight) / 2});
    UIAnimation* run = UIAnimation::PositionY(rect, (-parentHeight - size) / 2, Random::Range(minDuration, maxDuration));
    run->OnAnimationFinished().Clear();
    run->OnAnimationFinished().Subscribe(GetLifetime(), [this](engine::Object*) {
        startDropping = false;
        waitForDrops = true;
    });
    run->Play();
    startDropping = true;
    nextDropTimer = 0;
}

void RainDropSlow::OnFrame() {
    const auto dt = static_cast<float>(engine::Time::DeltaTime());
    engine::RectTransform* own = RectT();
    if (startDropping && own != nullptr) {
        engine::RectTransform& rect = *own;
        const base::Vec2 shrunk = rect.SizeDelta() - base::Vec2{shrinkRate * dt, shrinkRate * dt};
        rect.SetSizeDelta(shrunk);
        // At a shrink rate of 2, a drop of size 30 reaches 10 after 10 seconds, so it can stop
        // here before a run of 14 seconds is over.
        if (shrunk.x <= minShrinkSize) {
            // Too small to run on: it stays where it is until its trail has gone.
            UIAnimation::DestroyAllAnimations(GetObject());
            startDropping = false;
            waitForDrops = true;
        }
        nextDropTimer += dt;
        if (nextDropTimer >= rainDropSpacing) {
            nextDropTimer = 0;
            LeaveTrailDrop();
        }
    }
    // References to trail drops that have been destroyed, as can happen when the pool goes, are
    // cleared here. Left in the list, they would keep the large drop waiting for ever.
    std::erase_if(activeDrops, [](const engine::Ref<engine::Object>& drop) { return !drop; });
    if (waitForDrops && activeDrops.empty()) {
        // Cleared before Die, so that the object, which is used again, doesn't start its next
        // flight already waiting.
        waitForDrops = false;
        Die();
    }
}

void RainDropSlow::LeaveTrailDrop() {
    ObjectPool* pool = RainDropPool();
    engine::Image* templ = rainDropTemplate.Get();
    if (pool == nullptr || templ == nullptr) return;
    engine::Image* drop = pool->GetObject<engine::Image>();
    if (drop == nullptr) return;
    engine::RectTransform* own = RectT();
    engine::RectTransform* dropOwn = drop->RectT();
    if (own == nullptr || dropOwn == nullptr) {
        base::Log::Error("[RainDropSlow] on {}: the trail drop has no rectangle transform", GetObject().Name());
        ObjectPool::ReturnObjectToPool(&drop->GetObject());
        return;
    }
    // The sides alternate: with an offset of 6, the first trail drop lands 0 to 6 to the right,
    // the next 0 to 6 to the left.
    const float offset = nextDropDir ? Random::Range(-rainDropOffset, 0.0f) : Random::Range(0.0f, rainDropOffset);
    nextDropDir = !nextDropDir;
    // A reused drop still has the transparent white its last fade ended on, so the template's
    // colour has to be put back.
    drop->SetColor(templ->Color());
    engine::RectTransform& rect = *own;
    engine::RectTransform& dropRect = *dropOwn;
    dropRect.SetSizeDelta(rect.SizeDelta() * rainDropScaleDown);
    dropRect.SetAnchoredPosition(rect.AnchoredPosition() + base::Vec2{offset, 0});
    engine::Object* dropObject = &drop->GetObject();
    activeDrops.emplace_back(dropObject);

    UIAnimation* fade = UIAnimation::Color(*drop, base::Color{1, 1, 1, 0}, rainDropFadeDuration);
    fade->startDelay = rainDropStayDuration;
    fade->OnAnimationFinished().Clear();
    fade->OnAnimationFinished().Subscribe(GetLifetime(), [this](engine::Object* faded) {
        ObjectPool::ReturnObjectToPool(faded);
        // A drop back in its pool still exists, so its reference doesn't empty by itself and has
        // to be taken out here.
        std::erase_if(activeDrops, [faded](const engine::Ref<engine::Object>& d) { return d.Get() == faded; });
    });
    fade->Play();
}

void RainDropSlow::OnDestroyed() {
    // The pool goes with any slow drop; the next one to spawn makes another.
    SharedPool().reset();
}

}  // namespace Vexmoor::Words
