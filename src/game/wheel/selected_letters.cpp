/*
 * Resets the word display for each new text, then plays the reaction to the verdict on it.
 * SetSelectedLetters is the common starting point: it cancels what is still running and restores
 * full strength, because the verdict methods leave the container, the background or the text
 * transparent. Two kinds of alpha are at work, that of the container's canvas group and those in
 * the colours of background and text, and both have to return to 1.
 */
#include "game/wheel/selected_letters.h"

#include <array>

#include "engine/ui/canvas.h"
#include "game/kit/ui_animation.h"

namespace Glyphweave {
namespace {

using Vexmoor::Words::UIAnimation;

engine::CanvasGroup& GroupOf(engine::Object& object) {
    if (auto* group = object.GetComponent<engine::CanvasGroup>()) return *group;
    return *object.AddComponent<engine::CanvasGroup>();
}

void SetAlpha(engine::Graphic* graphic, float alpha) {
    if (graphic != nullptr) graphic->SetColor(graphic->Color().WithAlpha(alpha));
}

}  // namespace

void SelectedLetters::Describe(engine::TypeBuilder<SelectedLetters>& b) {
    b.Field("container", &SelectedLetters::container);
    b.Field("backgroundImage", &SelectedLetters::backgroundImage);
    b.Field("selectedLettersText", &SelectedLetters::selectedLettersText);
}

void SelectedLetters::SetSelectedLetters(const std::string& text) {
    // Routines stop before the animations are destroyed, so a running shake cannot play another
    // step or its closing fade over the new text.
    StopAllRoutines();
    engine::Object* box = container.Get();
    if (box != nullptr) UIAnimation::DestroyAllAnimations(*box);
    if (engine::Image* background = backgroundImage.Get()) UIAnimation::DestroyAllAnimations(background->GetObject());
    if (box != nullptr) {
        GroupOf(*box).SetAlpha(1);
        box->SetActive(true);
    }
    SetAlpha(backgroundImage.Get(), 1);
    SetAlpha(selectedLettersText.Get(), 1);
    if (engine::TextGraphic* label = selectedLettersText.Get()) label->SetText(text);
    if (text.empty()) FadeOutContainer();
}

void SelectedLetters::FadeOutContainer() {
    if (engine::Object* box = container.Get()) UIAnimation::Alpha(*box, 0, kFadeSeconds)->Play();
}

void SelectedLetters::SetCorrect() {
    if (engine::Image* background = backgroundImage.Get()) {
        const base::Color from = background->Color();
        UIAnimation::Color(*background, from, from.WithAlpha(0), kFadeSeconds)->Play();
    }
    // The letters vanish at once while the background fades; the container keeps its own alpha.
    SetAlpha(selectedLettersText.Get(), 0);
}

void SelectedLetters::SetExtraWord(engine::RectTransform* /*animateTo*/) { SetCorrect(); }

void SelectedLetters::SetAlreadyFound() { FadeOutContainer(); }

void SelectedLetters::SetWrong() { StartRoutine(Shake()); }

engine::Routine SelectedLetters::Shake() {
    static constexpr std::array<float, 5> kOffsets{-kShakeAmount, kShakeAmount, -kShakeAmount, kShakeAmount, 0};
    for (const float offset : kOffsets) {
        // Read again after each wait, since the container may be gone by then. Five steps of 0.05
        // s take about 0.25 s and end at offset 0 before the fade.
        engine::Object* box = container.Get();
        if (box == nullptr || box->Rect() == nullptr) break;
        UIAnimation::PositionX(*box->Rect(), offset, kShakeStepSeconds)->Play();
        co_await engine::WaitSeconds{kShakeStepSeconds};
    }
    FadeOutContainer();
}

}  // namespace Glyphweave
