#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/scroll_rect.h"
#include "game/lists/expandable_list.h"
#include "game/lists/recyclable_list.h"
#include "ui/widgets/universal_text.h"

namespace Vexmoor::Words {

/// One row of a text list: a title, and the details an expanded row shows. Both are text keys.
struct TextRow {
    std::string title;
    std::string details;
    static void Describe(engine::TypeBuilder<TextRow>& b);
};

/// A recyclable list row that shows its row's title.
class TextListRow : public RecyclableListItem<TextRow> {
public:
    engine::Ref<UI::UniversalText> title;

    void Setup(const TextRow& data) override;
    static void Describe(engine::TypeBuilder<TextListRow>& b);
};

/// An expandable list row: a tap grows it by `extraHeight` to show its details, another shrinks it.
class ExpandableTextRow : public ExpandableListItem<TextRow> {
public:
    engine::Ref<UI::UniversalText> title;
    engine::Ref<UI::UniversalText> details;
    engine::Ref<engine::Button> button;
    float extraHeight = 0;  // canvas units

    void Initialize(const TextRow& data) override;
    void Setup(const TextRow& data, bool expanded) override;
    void Collapsed() override;
    void Toggle();
    static void Describe(engine::TypeBuilder<ExpandableTextRow>& b);

private:
    void ShowDetails(bool shown);
};

/// Puts authored rows into a recyclable list over the scroll view on its object.
class RecyclableTextList : public engine::Component {
public:
    std::vector<TextRow> rows;
    engine::Ref<TextListRow> itemTemplate;
    engine::Ref<engine::RectTransform> content;

    RecyclableListHandler<TextRow>* Handler() const { return handler.get(); }
    /// Replaces the rows with texts shown as they stand, and scrolls back to the top. Authored
    /// rows are text keys instead, translated when the list sets itself up.
    void SetRows(std::vector<TextRow> newRows);

    void OnFirstFrame() override;
    static void Describe(engine::TypeBuilder<RecyclableTextList>& b);

private:
    std::unique_ptr<RecyclableListHandler<TextRow>> handler;
};

/// Puts authored rows into an expandable list over the scroll view on its object.
class ExpandableTextList : public engine::Component {
public:
    std::vector<TextRow> rows;
    engine::Ref<ExpandableTextRow> itemTemplate;
    engine::Ref<engine::RectTransform> content;
    float expandAnimDuration = 0.3f;  // seconds

    ExpandableListHandler<TextRow>* Handler() const { return handler.get(); }

    void OnFirstFrame() override;
    static void Describe(engine::TypeBuilder<ExpandableTextList>& b);

private:
    std::unique_ptr<ExpandableListHandler<TextRow>> handler;
};

}  // namespace Vexmoor::Words
