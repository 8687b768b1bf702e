/*
 * Edits a text from the keyboard input of each frame while the field holds the focus, which is a
 * single reference in the application's state. A click or Focus takes it, OnFrame applies the
 * input, and a real change goes to the text component and then to ValueChanged. SetText updates
 * the display without raising the event.
 */
#include "engine/ui/input_field.h"

#include "base/text.h"
#include "engine/core/application.h"

namespace engine {
namespace {

/// The field that has the keyboard, one for the whole application.
struct KeyboardFocus {
    Ref<InputField> field;
};

KeyboardFocus& Focused() { return Application::Current().State<KeyboardFocus>(); }

}  // namespace

void InputField::Describe(TypeBuilder<InputField>& b) {
    b.Base<Selectable>();
    b.Field("text", &InputField::text);
    b.Field("textComponent", &InputField::textComponent);
    b.Field("characterLimit", &InputField::characterLimit);
    b.Field("contentType", &InputField::contentType);
}

void InputField::SetText(std::string value) {
    text = std::move(value);
    Show();
}

bool InputField::IsFocused() const { return Focused().field.Get() == this; }

void InputField::Focus() {
    // Overwriting the one reference takes the focus from whichever field had it.
    if (IsActiveAndEnabled() && IsInteractable()) Focused().field = this;
}

void InputField::OnPointerClick(PointerEventData&) { Focus(); }

void InputField::OnEnabled() {
    Selectable::OnEnabled();
    Show();
}

void InputField::OnDisabled() {
    Selectable::OnDisabled();
    // Cleared only by its holder, so disabling one field leaves another's focus alone.
    if (IsFocused()) Focused().field = nullptr;
}

// Tested against the text so far, so with a limit of 5 and four letters present, typing two adds
// only the first. A limit of 0 or less means none.
bool InputField::Accepts(char32_t letter) const {
    if (letter < 0x20 || letter == 0x7F) return false;
    if (characterLimit > 0 && base::CodePointCount(text) >= static_cast<std::size_t>(characterLimit)) return false;
    if (contentType == ContentType::Standard) return true;
    return (letter >= '0' && letter <= '9') || (letter == '-' && text.empty());
}

void InputField::OnFrame() {
    if (!IsFocused()) return;
    const InputState& input = Application::Current().Input();
    if (input.typedText.empty() && input.backspaces == 0) return;
    const std::string before = text;
    for (int i = 0; i < input.backspaces && !text.empty(); ++i) {
        // Removes a whole code point, so a letter of several UTF-8 bytes is never split.
        text = base::SubstringByCodePoints(text, 0, base::CodePointCount(text) - 1);
    }
    for (const char32_t letter : base::DecodeUtf8(input.typedText)) {
        if (Accepts(letter)) base::AppendUtf8(text, letter);
    }
    // Refused letters, or a deleted letter typed again within the frame, leave the text equal and
    // raise nothing.
    if (text == before) return;
    Show();
    ValueChanged.Raise(text);
}

void InputField::Show() {
    if (TextGraphic* shown = textComponent.Get()) shown->SetText(text);
}

}  // namespace engine
