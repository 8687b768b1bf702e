#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {

/// A choice of one option out of a list: its caption shows the chosen option, and a tap opens the
/// list, one item per option, made from the item template; choosing one closes it.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        static void Describe(TypeBuilder<OptionData>& b);
    };

    std::vector<OptionData> options;
    /// Raised with the new value when the player chooses another option; the scene's wired actions
    /// run too.
    base::Event<int> ValueChanged;

    int Value() const { return value; }
    /// Held within the options; -1 when there are none.
    void SetValue(int index, bool notify = true);
    /// The chosen option's text; empty without options.
    std::string SelectedText() const;
    void RefreshShownValue();
    bool IsExpanded() const;
    void Show();
    void Hide();

    void OnPointerClick(PointerEventData& event) override;
    void OnEnabled() override;
    static void Describe(TypeBuilder<Dropdown>& b);

private:
    int value = 0;
    Ref<TextGraphic> captionText;
    /// The list, hidden until opened; the item template sits inside it.
    Ref<Object> listTemplate;
    /// Copied once per option; its text is the first text below it.
    Ref<Button> itemTemplate;
    std::vector<Ref<Object>> items;
    ActionList onValueChanged;
};

}  // namespace engine
