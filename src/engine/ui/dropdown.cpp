/*
 * Keeps a chosen index into a list of options, shows its text in the caption, and builds the open
 * list by copying an item template. A click toggles between Show and Hide, and an item's listener
 * goes through SetValue and then Hide. Whether the list is open is read from the list object's own
 * active flag, not stored separately.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

namespace engine {

void Dropdown::OptionData::Describe(TypeBuilder<OptionData>& b) { b.Field("text", &OptionData::text); }

void Dropdown::Describe(TypeBuilder<Dropdown>& b) {
    b.Base<Selectable>();
    b.Field("options", &Dropdown::options);
    b.Field("value", &Dropdown::value);
    b.Field("captionText", &Dropdown::captionText);
    b.Field("listTemplate", &Dropdown::listTemplate);
    b.Field("itemTemplate", &Dropdown::itemTemplate);
    b.Field("onValueChanged", &Dropdown::onValueChanged);
    b.Action<&Dropdown::Show>("Show");
    b.Action<&Dropdown::Hide>("Hide");
}

void Dropdown::OnEnabled() {
    Selectable::OnEnabled();
    RefreshShownValue();
}

void Dropdown::SetValue(int index, bool notify) {
    const int last = static_cast<int>(options.size()) - 1;
    // With three options an index of 7 becomes 2 and -4 becomes 0. An empty list gives -1, which
    // also avoids clamping to an inverted range.
    const int held = last < 0 ? -1 : std::clamp(index, 0, last);
    if (held == value) {
        // The caption is rewritten even for the same index, because the option's text may have
        // changed.
        RefreshShownValue();
        return;
    }
    value = held;
    RefreshShownValue();
    if (!notify) return;
    // The value and caption are already updated when listeners run, code listeners first and the
    // wired actions after them.
    ValueChanged.Raise(value);
    onValueChanged.Run();
}

std::string Dropdown::SelectedText() const {
    if (value < 0 || value >= static_cast<int>(options.size())) return "";
    return options[static_cast<std::size_t>(value)].text;
}

void Dropdown::RefreshShownValue() {
    if (TextGraphic* caption = captionText.Get()) caption->SetText(SelectedText());
}

bool Dropdown::IsExpanded() const {
    const Object* list = listTemplate.Get();
    return list != nullptr && list->ActiveSelf();
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (IsExpanded()) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::Show() {
    Object* list = listTemplate.Get();
    Button* item = itemTemplate.Get();
    if (list == nullptr || item == nullptr) return;
    // Clears the copies of an earlier opening, so calling Show twice does not double the items.
    Hide();
    Object& templateObject = item->GetObject();
    // The template stays hidden; each copy is switched on after its name, text and listener are
    // set.
    templateObject.SetActive(false);
    for (std::size_t i = 0; i < options.size(); ++i) {
        Object* copy = Object::Instantiate(templateObject, templateObject.Parent());
        copy->SetName(templateObject.Name() + " " + std::to_string(i));
        if (auto* label = copy->GetComponentInChildren<TextGraphic>(true)) label->SetText(options[i].text);
        const int index = static_cast<int>(i);
        // The index is captured by value, so each item keeps its own number after the loop moves
        // on. The listener is tied to this dropdown's lifetime because it captures this.
        copy->GetComponent<Button>()->AddListener(GetLifetime(), [this, index] {
            SetValue(index);
            Hide();
        });
        copy->SetActive(true);
        items.emplace_back(copy);
    }
    list->SetActive(true);
}

void Dropdown::Hide() {
    for (const auto& item : items) {
        // An item may already be gone, in which case its reference yields null.
        if (Object* object = item.Get()) Object::Destroy(object);
    }
    items.clear();
    if (Object* list = listTemplate.Get()) list->SetActive(false);
}

}  // namespace engine
