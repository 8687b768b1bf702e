#pragma once

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "game/effects/spawn_object.h"
#include "game/kit/object_pool.h"

namespace Vexmoor::Words {

/// A large drop that runs slowly down the screen, shrinking, and leaves a trail of small drops
/// that linger and fade. It stays until the last of its trail has faded. The trail drops of all
/// slow drops share one pool, made by the first drop that needs it and dropped when any slow drop
/// is destroyed.
class RainDropSlow : public SpawnObject {
public:
    float minSize = 30, maxSize = 60;
    float minDuration = 8, maxDuration = 14;  // seconds
    float shrinkRate = 2;                     // size units per second
    float minShrinkSize = 10;
    float rainDropStayDuration = 1.5f;  // seconds
    float rainDropFadeDuration = 2;     // seconds
    float rainDropSpacing = 0.4f;       // seconds between trail drops
    float rainDropScaleDown = 0.35f;    // factor
    float rainDropOffset = 6;
    engine::Ref<engine::Image> rainDropTemplate;

    void Spawned() override;
    void OnFrame() override;
    void OnDestroyed() override;
    static void Describe(engine::TypeBuilder<RainDropSlow>& b);

    /// The trail pool shared by all slow drops; null until one is made.
    static ObjectPool* RainDropPool();
    std::size_t ActiveDrops() const { return activeDrops.size(); }

private:
    void LeaveTrailDrop();

    std::vector<engine::Ref<engine::Object>> activeDrops;
    bool startDropping = false;
    bool waitForDrops = false;
    float nextDropTimer = 0;  // seconds
    bool nextDropDir = false;
};

}  // namespace Vexmoor::Words
