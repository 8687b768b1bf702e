/*
 * Keeps live objects only for the indices whose span meets the view widened by the buffer. Two
 * arrays hold the geometry: heights, where an item not built yet counts with the default height,
 * and tops, which Layout derives from heights. Each late frame UpdateShown sends items that left
 * the range to the pool, asks the builder for those that entered, records their heights and places
 * them. Nothing is shown before InitializeList, and Layout has to run after a change of count or
 * heights, before ItemTop is read.
 */
#include "engine/ui/virtual_scroll_list.h"

#include <algorithm>

#include "base/log.h"
#include "engine/ui/scroll_rect.h"

namespace engine {

void VirtualScrollList::Describe(TypeBuilder<VirtualScrollList>& b) {
    b.Field("spacing", &VirtualScrollList::spacing);
    b.Field("paddingTop", &VirtualScrollList::paddingTop);
    b.Field("paddingBottom", &VirtualScrollList::paddingBottom);
    b.Field("buffer", &VirtualScrollList::buffer);
}

ScrollRect* VirtualScrollList::Scroll() const { return GetComponent<ScrollRect>(); }

void VirtualScrollList::OnCreated() { FindTemplates(); }

// Takes the list's children as templates once; later calls return at once when some were found, so
// InitializeList may call it again. The viewport, the content and a child that holds the content
// are passed over, since hiding them would hide the list itself.
void VirtualScrollList::FindTemplates() {
    if (!templates.empty()) return;
    const ScrollRect* scroll = Scroll();
    const Object* content = scroll && scroll->Content() ? &scroll->Content()->GetObject() : nullptr;
    for (std::size_t i = 0; i < GetObject().ChildCount(); ++i) {
        Object* child = GetObject().Child(i);
        if (content && (child == content || content->IsDescendantOf(*child))) continue;
        if (scroll && scroll->Viewport() && &scroll->Viewport()->GetObject() == child) continue;
        templates.emplace_back(child);
        child->SetActive(false);
    }
    if (!templates.empty() && templates.front()->Rect()) defaultHeight = templates.front()->Rect()->SizeDelta().y;
}

// Hands the items of the earlier builder to the pool before the new one runs, so they can be
// reused. The initialized flag is set before SetItemCount because UpdateShown does nothing without
// it.
void VirtualScrollList::InitializeList(int itemCount, ItemBuilder build) {
    FindTemplates();
    builder = std::move(build);
    initialized = true;
    for (Shown& entry : shown) Release(entry);
    shown.clear();
    SetItemCount(itemCount);
}

// A negative count is taken as 0. Heights of indices that stay are kept; only added ones get the
// default.
void VirtualScrollList::SetItemCount(int itemCount) {
    count = std::max(0, itemCount);
    heights.resize(static_cast<std::size_t>(count), defaultHeight);
    // Indices past the new end go before UpdateShown runs, as it reads tops by the index of each
    // shown entry. Going from 10 items to 6 releases 6 to 9.
    std::erase_if(shown, [&](Shown& entry) {
        if (entry.index < count) return false;
        Release(entry);
        return true;
    });
    Layout();
    UpdateShown();
}

// Stacks the items and sizes the content. With paddingTop 10, heights 100 and 50, spacing 5 and
// paddingBottom 20, the tops are 10 and 115 and the content is 185 tall.
void VirtualScrollList::Layout() {
    tops.resize(static_cast<std::size_t>(count));
    float y = paddingTop;
    for (int i = 0; i < count; ++i) {
        tops[static_cast<std::size_t>(i)] = y;
        y += heights[static_cast<std::size_t>(i)] + spacing;
    }
    // The loop adds spacing after the last item too; it is taken back here, but not for an empty
    // list, where none was added.
    if (count > 0) y -= spacing;
    y += paddingBottom;
    ScrollRect* scroll = Scroll();
    RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (content == nullptr) return;
    // The content hangs from the top of the view and is as tall as the items.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, y});
}

float VirtualScrollList::ItemTop(int index) const { return tops[static_cast<std::size_t>(index)]; }

// Returns count when no item reaches below y; a bottom exactly at y does not count. With five
// items of 100 and no spacing, y = 250 gives 2, whose bottom is 300. Heights and spacing must not
// make a bottom smaller than the one before it, or the search goes astray.
int VirtualScrollList::FirstIndexEndingBelow(float y) const {
    // Items stack downwards, so their bottoms only grow: a search, not a walk, keeps a frame's
    // cost the same however long the list is.
    int low = 0, high = count;
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (ItemTop(mid) + heights[static_cast<std::size_t>(mid)] <= y) low = mid + 1;
        else high = mid;
    }
    return low;
}

// The name is noted in lastTemplate for UpdateShown, which files the built item under it, so that
// Release returns it to the right pool. A reused item comes back as it was left, and the builder
// has to set everything that depends on the index.
Object* VirtualScrollList::NewListItem(std::string_view templateName) {
    lastTemplate = std::string(templateName);
    ScrollRect* scroll = Scroll();
    RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (content == nullptr) return nullptr;
    for (auto it = pool.begin(); it != pool.end(); ++it) {
        if (it->templateName != templateName || !it->item) continue;
        Object* item = it->item.Get();
        pool.erase(it);
        item->SetActive(true);
        return item;
    }
    const auto found = std::find_if(templates.begin(), templates.end(),
                                    [&](const Ref<Object>& t) { return t && t->Name() == templateName; });
    if (found == templates.end()) {
        base::Log::Error("VirtualScrollList \"{}\": no item template \"{}\"", Name(), templateName);
        return nullptr;
    }
    Object* item = Object::Instantiate(**found, &content->GetObject());
    item->SetActive(true);
    ++created;
    return item;
}

// The item stays a child of the content, only inactive. The entry itself remains in shown with a
// null item, so the caller has to erase it.
void VirtualScrollList::Release(Shown& entry) {
    if (Object* item = entry.item.Get()) {
        item->SetActive(false);
        pool.push_back({entry.templateName, item});
    }
    entry.item = nullptr;
}

Object* VirtualScrollList::ShownItem(int index) const {
    for (const Shown& entry : shown) {
        if (entry.index == index) return entry.item.Get();
    }
    return nullptr;
}

void VirtualScrollList::UpdateShown() {
    ScrollRect* scroll = Scroll();
    RectTransform* content = scroll ? scroll->Content() : nullptr;
    RectTransform* view = scroll ? scroll->Viewport() : nullptr;
    if (!initialized || content == nullptr || view == nullptr) return;
    const float scrolled = content->AnchoredPosition().y;  // how far the content's top rose past the view's top
    // With the content scrolled by 300, a view of 500 and a buffer of 50, items between 250 and
    // 850 are kept.
    const float first = scrolled - buffer, last = scrolled + view->Rect().height + buffer;
    // An entry whose item is gone is dropped as well, so the loop below can build that index
    // again.
    std::erase_if(shown, [&](Shown& entry) {
        const float top = ItemTop(entry.index), bottom = top + heights[static_cast<std::size_t>(entry.index)];
        if (entry.item && bottom > first && top < last) return false;
        Release(entry);
        return true;
    });
    bool heightsChanged = false;
    // The loop works with the tops from before any new height is known. Items that come into range
    // through a shorter neighbour are picked up by the next update.
    for (int i = FirstIndexEndingBelow(first); i < count; ++i) {
        const float top = ItemTop(i);
        if (top >= last) break;
        if (ShownItem(i) != nullptr) continue;
        lastTemplate.clear();
        Object* item = builder ? builder(*this, i) : nullptr;
        // A gap is not recorded, so the builder is asked for this index again at each update while
        // it is in range.
        if (item == nullptr) continue;
        shown.push_back({i, item, lastTemplate});
        if (RectTransform* rect = item->Rect()) {
            const float height = rect->SizeDelta().y;
            if (height != heights[static_cast<std::size_t>(i)]) {
                heights[static_cast<std::size_t>(i)] = height;
                heightsChanged = true;
            }
        }
    }
    // One pass after the loop is enough for all new heights, and it must come before the placing
    // below, which reads the tops.
    if (heightsChanged) Layout();
    // Items already shown are placed too, since a new height above shifts them. The recorded
    // height is written back each time, so an item that resizes itself after being built keeps its
    // old size until RefreshShownItems measures it again.
    for (const Shown& entry : shown) {
        RectTransform* rect = entry.item ? entry.item->Rect() : nullptr;
        if (rect == nullptr) continue;
        const float height = heights[static_cast<std::size_t>(entry.index)];
        rect->SetAnchors({0, 1}, {1, 1});
        rect->SetPivot({0.5f, 1});
        rect->SetSizeDelta({rect->SizeDelta().x, height});
        // Tops count downwards from the content's top while positions count upwards, hence the
        // minus sign.
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, -ItemTop(entry.index)});
    }
    KeepDrawOrder();
}

void VirtualScrollList::KeepDrawOrder() {
    std::sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) { return a.index < b.index; });
    bool ordered = true;
    std::size_t previous = 0;
    for (const Shown& entry : shown) {
        if (!entry.item) continue;
        const std::size_t sibling = entry.item->SiblingIndex();
        if (&entry != &shown.front() && sibling < previous) ordered = false;
        previous = sibling;
    }
    // Siblings are touched only when out of order: a move in the hierarchy makes UiSystem walk the
    // canvases again, and this runs every frame.
    if (ordered) return;
    // Moving each item to the end in index order leaves them ascending, whatever places they had.
    for (const Shown& entry : shown) {
        if (entry.item) entry.item->SetAsLastSibling();
    }
}

// Everything is released before anything is built, so the same objects can serve again from the
// pool.
void VirtualScrollList::RefreshShownItems() {
    for (Shown& entry : shown) Release(entry);
    shown.clear();
    UpdateShown();
}

// The index is clamped into the list; an empty list returns earlier, as it has no valid range to
// clamp to. The target rests on the heights known now, so unbuilt items above count with the
// default height.
void VirtualScrollList::MovePanelToItemIndex(int index, float offset) {
    ScrollRect* scroll = Scroll();
    RectTransform* content = scroll ? scroll->Content() : nullptr;
    RectTransform* view = scroll ? scroll->Viewport() : nullptr;
    if (content == nullptr || view == nullptr || count == 0) return;
    index = std::clamp(index, 0, count - 1);
    const float maxScroll = std::max(0.0f, content->SizeDelta().y - view->Rect().height);
    // For an item top of 1000, offset 50, content of 1200 and view of 500, the wanted 950 is cut
    // to 700, where the content's end meets the view's bottom.
    const float y = std::clamp(ItemTop(index) - offset, 0.0f, maxScroll);
    scroll->StopMovement();
    content->SetAnchoredPosition({content->AnchoredPosition().x, y});
    UpdateShown();
}

// Checked every frame because the content can be moved without the list being told.
void VirtualScrollList::OnLateFrame() { UpdateShown(); }

}  // namespace engine
