#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "game/effects/spawn_object.h"
#include "game/kit/object_pool.h"
#include "game/kit/ui_component_base.h"

namespace Vexmoor::Words {

class UILine;

/// Sends out copies of one image at a fixed rate, each from a pool under the spawner, which keeps
/// them while they wait: an animated background made of short-lived images.
class ObjectSpawner : public UIComponentBase {
public:
    engine::Ref<Vexmoor::Words::SpawnObject> spawnObjectTemplate;
    float spawnRate = 1;  // seconds between spawns; 0 or less spawns in every frame

    void OnFirstFrame() override;
    void OnFrame() override;
    virtual void SpawnObject();

    ObjectPool* SpawnObjectPool() const { return spawnObjectPool.get(); }
    static void Describe(engine::TypeBuilder<ObjectSpawner>& b);

protected:
    std::unique_ptr<ObjectPool> spawnObjectPool;  // made at the first frame
    float timer = 0;                              // seconds to the next spawn
};

/// Releases bubbles in small groups from below its rectangle.
class BubbleSpawner : public ObjectSpawner {
public:
    std::int32_t minBubbleGroupSize = 1;
    std::int32_t maxBubbleGroupSize = 4;  // never reached: a group has one fewer at most
    float minBubbleOffset = 0, maxBubbleOffset = 60;

    void SpawnObject() override;
    static void Describe(engine::TypeBuilder<BubbleSpawner>& b);
};

/// Joins every two of its images that come near each other with a line that strengthens as they
/// close in. Lines are keyed by the two images' places in the list of images ever made.
class ConnectionSpawner : public ObjectSpawner {
public:
    float dotLineThreshold1 = 200;  // the distance below which two images are joined
    float dotLineThreshold2 = 80;   // the distance at which the line is at full strength
    engine::Ref<UILine> uiLineTemplate;

    void OnFirstFrame() override;
    void SpawnObject() override;
    void OnLateFrame() override;
    static void Describe(engine::TypeBuilder<ConnectionSpawner>& b);

    /// Two images' places in the list of images ever made, the first the lower: a line's key, held
    /// as numbers so that looking at every pair in every frame makes nothing.
    using PairKey = std::pair<std::size_t, std::size_t>;

    const std::vector<engine::Ref<Vexmoor::Words::SpawnObject>>& SpawnedObjs() const { return spawnedObjs; }
    const std::map<PairKey, engine::Ref<UILine>>& ActiveUiLines() const { return activeUiLines; }

private:
    void ShowLine(PairKey key, base::Vec2 a, base::Vec2 b, float strength);
    void HideLine(PairKey key);

    std::unique_ptr<ObjectPool> uiLinePool;
    std::vector<engine::Ref<Vexmoor::Words::SpawnObject>> spawnedObjs;  // creation order; only grows
    std::map<PairKey, engine::Ref<UILine>> activeUiLines;
};

}  // namespace Vexmoor::Words
