/*
 * Turns a fraction into a bar width or into the angles of two half discs. The bar waits for the
 * end of the frame before it reads its rectangles, while the ring sets its angles at once.
 */
#include "game/widgets/progress_bar.h"

#include "base/math.h"

namespace Vexmoor::Words {

namespace {
void SetAngleZ(engine::RectTransform* rect, float degrees) {
    if (rect == nullptr) return;
    base::Vec3 euler = rect->LocalEulerAngles();
    euler.z = degrees;
    rect->SetLocalEulerAngles(euler);
}
}  // namespace

void ProgressBar::Describe(engine::TypeBuilder<ProgressBar>& b) {
    b.Field("barFillArea", &ProgressBar::barFillArea).Field("bar", &ProgressBar::bar).Field("minSize", &ProgressBar::minSize);
}

void ProgressBar::SetProgress(float fraction) { StartRoutine(ApplyAtEndOfFrame(fraction)); }

engine::Routine ProgressBar::ApplyAtEndOfFrame(float fraction) {
    co_await engine::EndOfFrame{};
    engine::RectTransform* area = barFillArea.Get();
    engine::RectTransform* shown = bar.Get();
    if (area == nullptr || shown == nullptr) co_return;
    // With minSize 60, an area 300 wide and a fraction of 0.5 this gives 60 + 240 * 0.5 = 180.
    const float width = minSize + (area->Rect().width - minSize) * fraction;
    shown->SetSizeDelta({width, shown->SizeDelta().y});
}

void ProgressRing::Describe(engine::TypeBuilder<ProgressRing>& b) {
    b.Field("firstHalf", &ProgressRing::firstHalf).Field("secondHalf", &ProgressRing::secondHalf);
}

void ProgressRing::SetProgress(float fraction) {
    // Clamping splits the range: at 0.25 the angles are 90° and 180°, at 0.75 they are 0° and 90°.
    SetAngleZ(firstHalf.Get(), 180 * (1 - base::Clamp01(2 * fraction)));
    SetAngleZ(secondHalf.Get(), 180 * (1 - base::Clamp01(2 * fraction - 1)));
}

}  // namespace Vexmoor::Words
