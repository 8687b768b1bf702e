/*
 * Runs an endless chain of colour changes on one image: the end of each change picks the next
 * colour and starts the next change. The chain never starts without an image or with fewer than
 * two colours.
 */
#include "game/effects/phase_image.h"

#include <algorithm>

#include "engine/core/random.h"
#include "game/kit/ui_animation.h"

namespace Vexmoor::Words {

void PhaseImage::Describe(engine::TypeBuilder<PhaseImage>& b) {
    b.Field("colors", &PhaseImage::colors);
    b.Field("startDelay", &PhaseImage::startDelay)
        .Field("phaseDuration", &PhaseImage::phaseDuration)
        .Field("stayDuration", &PhaseImage::stayDuration);
    b.Field("animationCurve", &PhaseImage::animationCurve);
}

void PhaseImage::OnFirstFrame() {
    image = GetComponent<engine::Image>();
    if (!image || colors.empty()) return;
    lastColor = colors[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(colors.size())))];
    image->SetColor(lastColor);
    PhaseToNextColor(startDelay);
}

// Needs at least two colours, or nothing is left to draw from. Only one matching entry goes: from
// red, red, blue after red, the draw is between red and blue, so a repeated colour can follow
// itself.
base::Color PhaseImage::PickRandColor() const {
    std::vector<base::Color> others = colors;
    if (const auto same = std::find(others.begin(), others.end(), lastColor); same != others.end()) others.erase(same);
    return others[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(others.size())))];
}

void PhaseImage::PhaseToNextColor(float delay) {
    engine::Image* target = image.Get();
    if (target == nullptr || colors.size() < 2) return;
    const base::Color next = PickRandColor();
    lastColor = next;
    UIAnimation* phase = UIAnimation::Color(*target, next, phaseDuration);
    phase->style = UIAnimation::Style::Custom;
    phase->animationCurve = animationCurve;
    // With a stay of 4 and a start delay of 1, the first change begins after 5 seconds and later
    // ones after 4.
    phase->startDelay = stayDuration + delay;
    phase->OnAnimationFinished().Clear();
    phase->OnAnimationFinished().Subscribe(GetLifetime(), [this](engine::Object*) { PhaseToNextColor(0); });
    phase->Play();
}

}  // namespace Vexmoor::Words
