#pragma once

#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "game/effects/spawn_object.h"

namespace Vexmoor::Words {

/// A soft bar of light that crosses the screen diagonally in a lane of its own. Bars from the
/// left move right and down, bars from the right move left and up; the lanes of each side are
/// shared by all bars and made once, from the parent's height at the first spawn.
class PhaseCircleImage : public SpawnObject {
public:
    /// At the far end of the bar: the bar is done once this point has left the parent.
    engine::Ref<engine::RectTransform> endMarker;
    float minWidth = 60, maxWidth = 160;
    float minSpeed = 20, maxSpeed = 40;  // canvas units per second along each axis
    float spacing = 160;
    float leftYOffset = 80;

    void Spawned() override;
    void OnFrame() override;
    void OnDestroyed() override;
    static void Describe(engine::TypeBuilder<PhaseCircleImage>& b);

    /// The free lanes of each side; empty until the first bar spawns.
    static std::vector<float>* StartingRightYs();
    static std::vector<float>* StartingLeftYs();
    /// Lane heights from the centre outwards: 0 − offset first, then pairs ∓y, ±y, every
    /// 2 × spacing, while they lie within half the height.
    static std::vector<float> InitializeYs(float spacing, float offset, float height);

private:
    std::vector<float>& Lanes() const;
    bool GetRandomY();
    void ReturnLane();
    bool HasLeftParent() const;

    bool isMoving = false;
    bool isLeft = false;
    float startY = 0;
    float speed = 0;
};

}  // namespace Vexmoor::Words
