/*
 * Spawns pooled images at a steady interval, in three variants. The plain spawner checks its
 * objects and makes the pool on the first frame, then counts down and calls SpawnObject each time
 * the interval has passed. The bubble spawner replaces that step with a scattered group. The
 * connection spawner also remembers its images and, late in each frame, draws a line between those
 * that are close to one another, fading with distance.
 */
#include "game/effects/object_spawner.h"

#include "base/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/kit/utilities.h"
#include "game/widgets/ui_line.h"

namespace Vexmoor::Words {

using engine::Random;

// ---- the plain spawner ----------------------------------------------------------------------

void ObjectSpawner::Describe(engine::TypeBuilder<ObjectSpawner>& b) {
    b.Base<UIComponentBase>();
    b.Field("spawnObjectTemplate", &ObjectSpawner::spawnObjectTemplate).Field("spawnRate", &ObjectSpawner::spawnRate);
}

// Each early return leaves the pool unmade, and that is what OnFrame checks: a spawner with a
// faulty set-up logs once and then stays idle.
void ObjectSpawner::OnFirstFrame() {
    Vexmoor::Words::SpawnObject* templ = spawnObjectTemplate.Get();
    if (templ == nullptr) {
        base::Log::Error("ObjectSpawner: {} has no image to spawn", GetObject().Name());
        return;
    }
    // The images fly inside the spawner's rectangle, each in its own: without them nothing spawns.
    for (engine::Object* object : {&GetObject(), &templ->GetObject()}) {
        if (object->Rect() != nullptr) continue;
        base::Log::Error("[{}] on {}: the object has no rectangle transform", Type().name, object->Name());
        return;
    }
    spawnObjectPool = std::make_unique<ObjectPool>(&templ->GetObject(), 0, &GetObject(), ObjectPool::PoolBehaviour::CanvasGroup);
}

void ObjectSpawner::OnFrame() {
    if (!spawnObjectPool) return;
    timer -= static_cast<float>(engine::Time::DeltaTime());
    if (timer > 0) return;
    SpawnObject();
    // spawnRate is the time between spawns, so 0.5 means about two a second. The timer is set
    // afresh and not added to, so a long frame causes one spawn, not several to catch up.
    timer = spawnRate;
}

void ObjectSpawner::SpawnObject() {
    if (auto* image = spawnObjectPool->GetObject<Vexmoor::Words::SpawnObject>()) image->Spawned();
}

// ---- bubbles --------------------------------------------------------------------------------

void BubbleSpawner::Describe(engine::TypeBuilder<BubbleSpawner>& b) {
    b.Base<ObjectSpawner>();
    b.Field("minBubbleGroupSize", &BubbleSpawner::minBubbleGroupSize)
        .Field("maxBubbleGroupSize", &BubbleSpawner::maxBubbleGroupSize);
    b.Field("minBubbleOffset", &BubbleSpawner::minBubbleOffset).Field("maxBubbleOffset", &BubbleSpawner::maxBubbleOffset);
}

void BubbleSpawner::SpawnObject() {
    const int count = Random::Range(minBubbleGroupSize, maxBubbleGroupSize);
    const base::Vec2 size = RectT()->Rect().Size();  // there is a pool: the first frame found a rectangle
    // The group starts below the lower edge, out of the rectangle. With a height of 400 and a
    // maxBubbleOffset of 50 the origin is at y = -200 - 100 = -300, and each bubble is then
    // shifted from there.
    const base::Vec2 origin{Random::Range(-size.x / 2, size.x / 2), -size.y / 2 - 2 * maxBubbleOffset};
    for (int i = 0; i < count; ++i) {
        const base::Vec2 at = origin + RandomDirection() * Random::Range(minBubbleOffset, maxBubbleOffset);
        auto* bubble = spawnObjectPool->GetObject<Vexmoor::Words::SpawnObject>();
        if (bubble == nullptr) return;
        // Placed before Spawned is called, so the bubble is already at its starting point by then.
        if (engine::RectTransform* rect = bubble->RectT()) rect->SetAnchoredPosition(at);
        bubble->Spawned();
    }
}

// ---- connected dots -------------------------------------------------------------------------

void ConnectionSpawner::Describe(engine::TypeBuilder<ConnectionSpawner>& b) {
    b.Base<ObjectSpawner>();
    b.Field("dotLineThreshold1", &ConnectionSpawner::dotLineThreshold1)
        .Field("dotLineThreshold2", &ConnectionSpawner::dotLineThreshold2);
    b.Field("uiLineTemplate", &ConnectionSpawner::uiLineTemplate);
}

// Without a line template the images still spawn; uiLinePool stays null and OnLateFrame draws
// nothing.
void ConnectionSpawner::OnFirstFrame() {
    ObjectSpawner::OnFirstFrame();
    spawnedObjs.clear();
    activeUiLines.clear();
    UILine* templ = uiLineTemplate.Get();
    if (templ == nullptr) {
        base::Log::Error("ConnectionSpawner: {} has no line to join images with", GetObject().Name());
        return;
    }
    uiLinePool = std::make_unique<ObjectPool>(&templ->GetObject(), 0, &GetObject(), ObjectPool::PoolBehaviour::CanvasGroup);
}

void ConnectionSpawner::SpawnObject() {
    bool instantiated = false;
    auto* image = spawnObjectPool->GetObject<Vexmoor::Words::SpawnObject>(instantiated);
    if (image == nullptr) return;
    image->Spawned();
    // A reused image is in the list already. Adding it again would pair it with itself and double
    // its lines.
    if (instantiated) spawnedObjs.emplace_back(image);
}

// Visits each pair once, with i below j, so a pair has a single key. The work grows with the
// square of the images made: 10 give 45 pairs a frame, 20 give 190. Entries aren't removed while
// spawning goes on, which keeps the indices in the keys valid.
void ConnectionSpawner::OnLateFrame() {
    if (!uiLinePool) return;
    for (std::size_t i = 0; i < spawnedObjs.size(); ++i) {
        Vexmoor::Words::SpawnObject* first = spawnedObjs[i].Get();
        for (std::size_t j = i + 1; j < spawnedObjs.size(); ++j) {
            Vexmoor::Words::SpawnObject* second = spawnedObjs[j].Get();
            const PairKey key{i, j};
            // An image destroyed from outside has no place any more; its lines go.
            const engine::RectTransform* firstRect = first != nullptr ? first->RectT() : nullptr;
            const engine::RectTransform* secondRect = second != nullptr ? second->RectT() : nullptr;
            if (firstRect == nullptr || secondRect == nullptr) {
                HideLine(key);
                continue;
            }
            const base::Vec2 a = firstRect->AnchoredPosition();
            const base::Vec2 b = secondRect->AnchoredPosition();
            const float d = (b - a).Length();
            if (d >= dotLineThreshold1) {
                HideLine(key);
                continue;
            }
            const float span = dotLineThreshold1 - dotLineThreshold2;
            // Rises from 0 at the first threshold to 1 at the second: with 200 and 100, a distance
            // of 150 gives 0.5. Equal thresholds would divide by zero, so the line is then at full
            // strength right up to the limit.
            const float strength = span == 0 ? 1.0f : (dotLineThreshold1 - d) / span;
            // Multiplied by both images' alpha, so a line fades along with either end and vanishes
            // when one is invisible.
            ShowLine(key, a, b, strength * first->CG()->Alpha() * second->CG()->Alpha());
        }
    }
}

void ConnectionSpawner::ShowLine(PairKey key, base::Vec2 a, base::Vec2 b, float alpha) {
    auto found = activeUiLines.find(key);
    if (found == activeUiLines.end() || !found->second) {
        UILine* line = uiLinePool->GetObject<UILine>();
        if (line == nullptr) return;
        // The key may still be there with a line that was destroyed; insert_or_assign replaces it,
        // where a plain insert would keep the dead reference.
        found = activeUiLines.insert_or_assign(key, engine::Ref<UILine>(line)).first;
    }
    UILine& line = *found->second;
    Utilities::SetAlpha(line, alpha);
    std::vector<base::Vec2>& points = line.LinePoints();
    // A line from the pool may bring its old points along, so the first two are overwritten in
    // place.
    if (points.size() < 2) {
        points.assign({a, b});
    } else {
        points[0] = a;
        points[1] = b;
    }
    line.LinePointsUpdated();
}

// Does nothing for a pair without a line, the usual case for distant images. Otherwise the line
// returns to the pool for another pair, and the key is erased so that this pair takes a new line
// when it comes close again.
void ConnectionSpawner::HideLine(PairKey key) {
    const auto found = activeUiLines.find(key);
    if (found == activeUiLines.end()) return;
    if (UILine* line = found->second.Get()) ObjectPool::ReturnObjectToPool(&line->GetObject());
    activeUiLines.erase(found);
}

}  // namespace Vexmoor::Words
