#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class ScrollRect;

/// A vertical list over a scroll rectangle that makes only the items in view. Items are copies of
/// templates: the list's own children named by the builder, hidden at start. An item that scrolls
/// out goes back to its template's pool and is handed out again by NewListItem. Each item is as
/// tall as its template; items stack from the content's top with the spacing between them, and
/// draw in index order.
class VirtualScrollList : public Component {
public:
    /// Makes the item for an index, usually with NewListItem; null leaves a gap.
    using ItemBuilder = std::function<Object*(VirtualScrollList& list, int index)>;

    float spacing = 0;
    float paddingTop = 0, paddingBottom = 0;
    /// Extra units above and below the view in which items are kept made.
    float buffer = 0;

    void InitializeList(int itemCount, ItemBuilder builder);
    void SetItemCount(int itemCount);
    int ItemCount() const { return count; }
    /// An item made from the template of that name, reused from its pool when one is free.
    Object* NewListItem(std::string_view templateName);
    /// Builds every shown item again.
    void RefreshShownItems();
    /// Scrolls so that the item's top sits `offset` units below the view's top, within the list's bounds.
    void MovePanelToItemIndex(int index, float offset);
    /// The shown item of an index, or null.
    Object* ShownItem(int index) const;
    std::size_t ShownCount() const { return shown.size(); }
    /// How many items were made from templates so far; reuse does not add to it.
    int CreatedCount() const { return created; }

    void OnCreated() override;
    void OnLateFrame() override;
    static void Describe(TypeBuilder<VirtualScrollList>& b);

private:
    struct Shown {
        int index;
        Ref<Object> item;
        std::string templateName;
    };
    struct Pooled {
        std::string templateName;
        Ref<Object> item;
    };
    void FindTemplates();
    void Layout();
    void UpdateShown();
    void Release(Shown& entry);
    /// Later siblings draw over earlier ones, and a reused item keeps its old place among them: the
    /// shown items are put back in index order, so that what an item draws towards the next one
    /// (a map's trail) lies under that item's own art, wherever the items came from.
    void KeepDrawOrder();
    float ItemTop(int index) const;
    /// The first index whose item reaches below y (content units from the top).
    int FirstIndexEndingBelow(float y) const;
    ScrollRect* Scroll() const;

    ItemBuilder builder;
    int count = 0;
    std::vector<float> heights;  // by index; the first template's height until built
    std::vector<float> tops;
    std::vector<Shown> shown;
    std::vector<Pooled> pool;
    std::vector<Ref<Object>> templates;
    std::string lastTemplate;  // of the item being built
    float defaultHeight = 100;
    int created = 0;
    bool initialized = false;
};

}  // namespace engine
