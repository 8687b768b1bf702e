#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "base/event.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {

/// One line of text the player types: a tap gives it the keyboard, which it keeps until another
/// field takes it or it is switched off. Its text shows in its text component.
class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType : std::uint8_t { Standard, IntegerNumber };

    const std::string& GetText() const { return text; }
    /// Kept as given, even where typing could not have made it.
    void SetText(std::string value);
    bool IsFocused() const;
    void Focus();
    /// Raised with the new text after each change the player types.
    base::Event<const std::string&> ValueChanged;

    void OnPointerClick(PointerEventData& event) override;
    void OnFrame() override;
    void OnEnabled() override;
    void OnDisabled() override;
    static void Describe(TypeBuilder<InputField>& b);

private:
    /// Whether the typed letter may join the text at its end.
    bool Accepts(char32_t letter) const;
    void Show();

    std::string text;
    Ref<TextGraphic> textComponent;
    /// Letters at most; 0 or less: no limit.
    std::int32_t characterLimit = 0;
    ContentType contentType = ContentType::Standard;
};

template <>
struct EnumTraits<InputField::ContentType> {
    static std::span<const EnumEntry<InputField::ContentType>> Entries() {
        static constexpr EnumEntry<InputField::ContentType> entries[] = {
            {"Standard", InputField::ContentType::Standard}, {"IntegerNumber", InputField::ContentType::IntegerNumber}};
        return entries;
    }
};

}  // namespace engine
