#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "base/event.h"
#include "engine/core/object.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "game/kit/object_pool.h"

namespace Vexmoor::Words {

/// What the recyclable and the expandable list share: one empty placeholder per data row in the
/// scroll content, so the scroll range is exact without views, and pooled item views moved into
/// the placeholders of the rows that overlap the viewport. `List` gives a row its view
/// (`AddView(row, onTop)`) and, optionally, reacts to a view leaving (`ViewRemoved(item)`).
///
/// The content hangs from the top of the viewport (anchored and pivoted at its top edge) and is
/// laid out vertically by the scene, so a row's centre lies below the content's origin and the
/// content's y is how far it has scrolled up. Lengths are canvas units.
template <typename List, typename T, typename Item>
class ListRows {
public:
    std::vector<T> dataObjects;
    engine::Ref<Item> listItemTemplate;
    engine::Ref<engine::RectTransform> listContainer;
    engine::Ref<engine::ScrollRect> listScrollRect;
    std::unique_ptr<ObjectPool> listItemPool;
    std::vector<engine::Ref<engine::RectTransform>> listItemPlaceholders;
    int topItemIndex = 0;
    int bottomItemIndex = 0;

    ListRows(const ListRows&) = delete;
    ListRows& operator=(const ListRows&) = delete;

    /// The template's size: the height of every row that is not expanded.
    base::Vec2 ListItemSize() const {
        const Item* templ = listItemTemplate.Get();
        const engine::RectTransform* rect = templ ? templ->RectT() : nullptr;
        return rect ? rect->Rect().Size() : base::Vec2{};
    }
    int RowCount() const { return static_cast<int>(dataObjects.size()); }
    bool IsRow(int row) const { return row >= 0 && row < RowCount(); }
    /// The view in a row, or null when the row holds none.
    Item* ViewAt(int row) const { return IsRow(row) && row < ViewSlots() ? views[Index(row)].Get() : nullptr; }
    /// How many rows hold a view now.
    int ShownViewCount() const {
        int count = 0;
        for (const auto& view : views) count += view ? 1 : 0;
        return count;
    }

    /// Whether the row's placeholder overlaps the viewport.
    bool IsVisible(int row) const {
        const engine::RectTransform* placeholder = Placeholder(row);
        if (placeholder == nullptr) return false;
        const float a = RowCentreY(*placeholder);
        const float h = placeholder->Rect().height;
        const float c = ContentY();
        const float v = ViewHeight();
        return -h / 2 - a < c + v && c < h / 2 - a;
    }

protected:
    ListRows(std::vector<T> data, Item* itemTemplate, engine::RectTransform* content, engine::ScrollRect* scroll)
        : dataObjects(std::move(data)), listItemTemplate(itemTemplate), listContainer(content), listScrollRect(scroll) {
        engine::Object* container =
            ObjectPool::CreatePoolContainer(content ? &content->GetObject() : nullptr, "pool_container");
        listItemPool = std::make_unique<ObjectPool>(itemTemplate ? &itemTemplate->GetObject() : nullptr, 0, container);
    }
    ~ListRows() = default;

    List& Self() { return static_cast<List&>(*this); }

    void SubscribeToScroll() {
        if (engine::ScrollRect* scroll = listScrollRect.Get()) {
            scroll->ValueChanged.Subscribe(lifetime, [this](base::Vec2) { UpdateList(false); });
        }
    }

    /// A new placeholder at the end of the content.
    engine::RectTransform* CreatePlaceholder() {
        engine::RectTransform* content = listContainer.Get();
        engine::Object* placeholder = engine::Object::Create("list_item");
        placeholder->SetParent(content ? &content->GetObject() : nullptr, false);
        engine::RectTransform* rect = placeholder->Rect();
        rect->SetSizeDelta(ListItemSize());
        listItemPlaceholders.emplace_back(rect);
        return rect;
    }

    void RebuildLayout() {
        if (engine::RectTransform* content = listContainer.Get()) engine::LayoutPass::LayOutNow(*content);
    }
    void MarkLayout() {
        if (engine::RectTransform* content = listContainer.Get()) engine::LayoutPass::MarkForLayout(*content);
    }

    /// Back to the top with no views, then views for the rows in sight.
    void ResetRows() {
        if (engine::RectTransform* content = listContainer.Get()) content->SetAnchoredPosition({0, 0});
        for (int row = 0; row < ViewSlots(); ++row) RemoveView(row);
        RebuildLayout();
    }

    void UpdateList(bool reset) {
        if (reset) {
            topItemIndex = 0;
            bottomItemIndex = Fill(0, 1);
            return;
        }
        Recycle();
        topItemIndex = Fill(topItemIndex, -1);
        bottomItemIndex = Fill(bottomItemIndex, 1);
    }

    /// Takes a view from the pool into the row's placeholder; `instantiated` tells whether it is new.
    Item* TakeView(int row, bool& instantiated) {
        EnsureSlots();
        engine::RectTransform* placeholder = Placeholder(row);
        engine::Object* object = listItemPool->GetObject(placeholder ? &placeholder->GetObject() : nullptr, instantiated);
        Item* item = object ? object->GetComponent<Item>() : nullptr;
        views[Index(row)] = item;
        return item;
    }

    void RemoveView(int row) {
        if (row < 0 || row >= ViewSlots()) return;
        Item* item = views[Index(row)].Get();
        views[Index(row)] = nullptr;
        if (item == nullptr) return;
        ObjectPool::ReturnObjectToPool(&item->GetObject());
        item->Removed();
    }

    /// Drops the view slots of rows that no longer exist.
    void TrimSlots() {
        for (int row = RowCount(); row < ViewSlots(); ++row) RemoveView(row);
        views.resize(static_cast<std::size_t>(std::max(RowCount(), 0)));
    }

    engine::RectTransform* Placeholder(int row) const {
        if (!IsRow(row) || row >= static_cast<int>(listItemPlaceholders.size())) return nullptr;
        return listItemPlaceholders[Index(row)].Get();
    }
    float ContentY() const {
        const engine::RectTransform* content = listContainer.Get();
        return content ? content->AnchoredPosition().y : 0;
    }
    float ViewHeight() const {
        engine::ScrollRect* scroll = listScrollRect.Get();
        const engine::RectTransform* view = scroll ? scroll->Viewport() : nullptr;
        return view ? view->Rect().height : 0;
    }
    /// The y of the row's centre in the content's space.
    static float RowCentreY(const engine::RectTransform& placeholder) {
        const base::Rect r = placeholder.Rect();
        return placeholder.LocalPosition().y + r.y + r.height / 2;
    }
    static float RowTopY(const engine::RectTransform& placeholder) {
        return placeholder.LocalPosition().y + placeholder.Rect().yMax();
    }

    /// Watched by callbacks that may outlive the handler: views in the pool, routines.
    std::weak_ptr<void> AliveToken() const { return alive; }

    base::Lifetime lifetime;

private:
    static std::size_t Index(int row) { return static_cast<std::size_t>(row); }
    int ViewSlots() const { return static_cast<int>(views.size()); }
    void EnsureSlots() {
        if (ViewSlots() < RowCount()) views.resize(Index(RowCount()));
    }

    /// Walks from `start` while rows are in sight, giving each one a view; the last row in sight.
    int Fill(int start, int step) {
        int last = start;
        for (int row = start; IsRow(row) && IsVisible(row); row += step) {
            if (ViewAt(row) == nullptr) Self().AddView(row, step < 0);
            last = row;
        }
        return last;
    }

    void Recycle() {
        while (topItemIndex <= bottomItemIndex && IsRow(topItemIndex) && !IsVisible(topItemIndex)) {
            RemoveView(topItemIndex);
            ++topItemIndex;
        }
        while (bottomItemIndex >= topItemIndex && IsRow(bottomItemIndex) && !IsVisible(bottomItemIndex)) {
            RemoveView(bottomItemIndex);
            --bottomItemIndex;
        }
        if (bottomItemIndex >= topItemIndex) return;
        // No view is left: the content jumped further than a screen. Seed again from the row
        // nearest to where the views were.
        const int r = IsRow(topItemIndex) ? topItemIndex : bottomItemIndex;
        const engine::RectTransform* placeholder = Placeholder(r);
        if (placeholder == nullptr) return;
        const int step = ContentY() > -RowCentreY(*placeholder) ? 1 : -1;
        for (int row = r; IsRow(row); row += step) {
            if (!IsVisible(row)) continue;
            topItemIndex = bottomItemIndex = row;
            return;
        }
    }

    std::vector<engine::Ref<Item>> views;  // by row
    std::shared_ptr<void> alive = std::make_shared<int>(0);
};

}  // namespace Vexmoor::Words
