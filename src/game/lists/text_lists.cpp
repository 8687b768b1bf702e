/*
 * Drives two scrolling lists of text rows, one plain and one whose rows open to show details. On
 * the first frame each list checks its parts, hides the template, translates its rows and hands
 * them to a handler, which places pooled views and calls Setup on them. A button press in an
 * expandable row goes through Toggle to the handler, which calls Collapsed once a row has shrunk
 * back.
 */
#include "game/lists/text_lists.h"

#include "base/log.h"
#include "framework/localisation/localisation_manager.h"

namespace Vexmoor::Words {

namespace {

std::string Translated(const std::string& key) {
    if (key.empty()) return key;
    auto* texts = ServiceLocator::Get<ILocalisationManager>(true);
    // Without a localisation service the key itself is shown.
    return texts != nullptr ? texts->GetTranslation(key) : key;
}

std::vector<TextRow> Translated(std::vector<TextRow> rows) {
    for (TextRow& row : rows) {
        row.title = Translated(row.title);
        row.details = Translated(row.details);
    }
    return rows;
}

template <typename Item>
bool HasParts(const engine::Component& list, const Item* itemTemplate, const engine::RectTransform* content) {
    if (itemTemplate != nullptr && content != nullptr && list.GetComponent<engine::ScrollRect>() != nullptr) return true;
    base::Log::Error("{}: {} needs an item template, a content and a scroll view", list.Type().name,
                     list.GetObject().Name());
    return false;
}

}  // namespace

void TextRow::Describe(engine::TypeBuilder<TextRow>& b) {
    b.Field("title", &TextRow::title);
    b.Field("details", &TextRow::details);
}

void TextListRow::Describe(engine::TypeBuilder<TextListRow>& b) {
    b.Base<RecyclableListItem<TextRow>>();
    b.Field("title", &TextListRow::title);
}

void TextListRow::Setup(const TextRow& data) {
    // A pooled view still holds the text of its former row, so it is rewritten at each placement.
    if (UI::UniversalText* text = title.Get()) text->SetText(data.title);
}

void ExpandableTextRow::Describe(engine::TypeBuilder<ExpandableTextRow>& b) {
    b.Base<ExpandableListItem<TextRow>>();
    b.Field("title", &ExpandableTextRow::title);
    b.Field("details", &ExpandableTextRow::details);
    b.Field("button", &ExpandableTextRow::button);
    b.Field("extraHeight", &ExpandableTextRow::extraHeight);
    b.Action<&ExpandableTextRow::Toggle>("Toggle");
}

void ExpandableTextRow::Initialize(const TextRow&) {
    // Initialize runs once per view, not per row, so a reused view does not gather listeners and
    // toggle twice on one press.
    if (engine::Button* own = button.Get()) own->AddListener(GetLifetime(), [this] { Toggle(); });
}

void ExpandableTextRow::Setup(const TextRow& data, bool expanded) {
    if (UI::UniversalText* text = title.Get()) text->SetText(data.title);
    if (UI::UniversalText* text = details.Get()) text->SetText(data.details);
    // A pooled view may come from an expanded row, so this also has to switch the details off.
    ShowDetails(expanded);
}

void ExpandableTextRow::Collapsed() { ShowDetails(false); }

void ExpandableTextRow::Toggle() {
    if (IsExpanded) {
        // The details stay visible while the row shrinks; Collapsed hides them at the end.
        Collapse();
        return;
    }
    Expand(extraHeight);
    // The handler sets IsExpanded before Expand returns, but ignores the request while a row is
    // still moving, and the details then stay hidden. With a template 80 high and extraHeight 120,
    // an accepted request grows the row to 200.
    ShowDetails(IsExpanded);
}

void ExpandableTextRow::ShowDetails(bool shown) {
    if (UI::UniversalText* text = details.Get()) text->GetObject().SetActive(shown);
}

void RecyclableTextList::Describe(engine::TypeBuilder<RecyclableTextList>& b) {
    b.Field("rows", &RecyclableTextList::rows);
    b.Field("itemTemplate", &RecyclableTextList::itemTemplate);
    b.Field("content", &RecyclableTextList::content);
}

void RecyclableTextList::OnFirstFrame() {
    // After a failed check handler stays null, and SetRows then does nothing.
    if (!HasParts(*this, itemTemplate.Get(), content.Get())) return;
    itemTemplate->GetObject().SetActive(false);
    handler = std::make_unique<RecyclableListHandler<TextRow>>(Translated(rows), itemTemplate.Get(), content.Get(),
                                                               GetComponent<engine::ScrollRect>());
    handler->Setup();
}

void RecyclableTextList::SetRows(std::vector<TextRow> newRows) {
    // These rows are shown as given, without the translation done in OnFirstFrame.
    if (handler) handler->UpdateDataObjects(std::move(newRows));
}

void ExpandableTextList::Describe(engine::TypeBuilder<ExpandableTextList>& b) {
    b.Field("rows", &ExpandableTextList::rows);
    b.Field("itemTemplate", &ExpandableTextList::itemTemplate);
    b.Field("content", &ExpandableTextList::content);
    b.Field("expandAnimDuration", &ExpandableTextList::expandAnimDuration);
}

void ExpandableTextList::OnFirstFrame() {
    if (!HasParts(*this, itemTemplate.Get(), content.Get())) return;
    itemTemplate->GetObject().SetActive(false);
    handler = std::make_unique<ExpandableListHandler<TextRow>>(Translated(rows), itemTemplate.Get(), content.Get(),
                                                               GetComponent<engine::ScrollRect>(), expandAnimDuration);
    handler->Setup();
}

}  // namespace Vexmoor::Words
