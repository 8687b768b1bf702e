#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Glyphweave {

/// Shows the word being spelled above the wheel and answers the verdict on it: the word melts away
/// when right, fades when already found, and shakes before it fades when wrong. The next word cuts
/// any of these short.
class SelectedLetters : public engine::Component {
public:
    static constexpr float kShakeAmount = 10;     // local units
    static constexpr float kShakeStepSeconds = 0.05f;
    static constexpr float kFadeSeconds = 0.25f;

    /// Holds the display; its canvas group fades it.
    engine::Ref<engine::Object> container;
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::TextGraphic> selectedLettersText;

    /// Shows the text at full strength; an empty text fades the display out.
    void SetSelectedLetters(const std::string& text);
    void SetCorrect();
    /// The rectangle the word would fly to; the display does the same as for a correct word.
    void SetExtraWord(engine::RectTransform* animateTo);
    void SetAlreadyFound();
    void SetWrong();

    static void Describe(engine::TypeBuilder<SelectedLetters>& b);

private:
    void FadeOutContainer();
    engine::Routine Shake();
};

}  // namespace Glyphweave
