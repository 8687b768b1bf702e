/*
 * Writes the number of extra words and shakes the container sideways with a routine of short
 * moves.
 */
#include "game/combo/extra_words.h"

#include <string>

#include "game/kit/ui_animation.h"

namespace Glyphweave {

void ExtraWords::Describe(engine::TypeBuilder<ExtraWords>& b) {
    b.Field("extraWordsText", &ExtraWords::extraWordsText);
    b.Action<&ExtraWords::Shake>("Shake");
}

void ExtraWords::SetNumExtraWordsFound(std::int32_t count) {
    if (engine::TextGraphic* text = extraWordsText.Get()) text->SetText(std::to_string(count));
}

void ExtraWords::ShakeContainer() { StartRoutine(ShakeRoutine()); }

engine::Routine ExtraWords::ShakeRoutine() {
    engine::RectTransform* rect = RectT();
    if (rect == nullptr) co_return;
    constexpr float kAmount = 10;
    constexpr float kStep = 0.05F;
    const float x0 = rect->AnchoredPosition().x;
    float direction = 1;
    for (int step = 0; step < 5; ++step) {
        // The last step returns to the start. From x = 0 the targets are 10, -10, 10, -10 and 0,
        // which takes 0.25 seconds in all.
        const float target = step < 4 ? x0 + direction * kAmount : x0;
        Vexmoor::Words::UIAnimation::PositionX(*rect, target, kStep)->Play();
        direction = -direction;
        auto wait = engine::WaitSeconds{kStep};
        // Waits as long as the move lasts, so the next one starts where this one ends.
        co_await wait;
    }
}

}  // namespace Glyphweave
