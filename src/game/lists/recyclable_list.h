#pragma once

#include <any>
#include <functional>
#include <utility>
#include <vector>

#include "base/log.h"
#include "game/lists/clickable_list_item.h"
#include "game/lists/list_rows.h"

namespace Vexmoor::Words {

/// A row view of a recyclable list over rows of T. A view is made once and placed into many rows.
template <typename T>
class RecyclableListItem : public ClickableListItem {
public:
    /// Once, when the view is first made.
    virtual void Initialize(const T& /*data*/) {}
    /// Each time the view is placed into a row.
    virtual void Setup(const T& /*data*/) {}
    /// When the view leaves its row for the pool.
    virtual void Removed() {}

    static void Describe(engine::TypeBuilder<RecyclableListItem>& b) { b.template Base<ClickableListItem>(); }
};

/// A virtualised vertical list: pooled item views sit only in the rows in sight, and move between
/// rows as the content scrolls.
template <typename T>
class RecyclableListHandler : public ListRows<RecyclableListHandler<T>, T, RecyclableListItem<T>> {
    using Rows = ListRows<RecyclableListHandler<T>, T, RecyclableListItem<T>>;
    friend Rows;

public:
    using Item = RecyclableListItem<T>;

    std::function<void(Item&)> OnListItemCreated;
    std::function<void(const T&)> OnListItemClicked;

    RecyclableListHandler(std::vector<T> data, Item* itemTemplate, engine::RectTransform* content,
                          engine::ScrollRect* scroll)
        : Rows(std::move(data), itemTemplate, content, scroll) {}

    void Setup() {
        this->SubscribeToScroll();
        SyncPlaceholders();
        this->RebuildLayout();
        Reset();
    }

    void Reset() {
        this->ResetRows();
        this->UpdateList(true);
    }

    void Refresh() {
        for (int row = this->topItemIndex; row <= this->bottomItemIndex; ++row) {
            if (Item* item = this->ViewAt(row)) item->Setup(this->dataObjects[static_cast<std::size_t>(row)]);
        }
    }

    void UpdateDataObjects(std::vector<T> data) {
        this->dataObjects = std::move(data);
        this->TrimSlots();
        SyncPlaceholders();
        Reset();
    }

private:
    /// One active placeholder per data row; those beyond the data wait inactive.
    void SyncPlaceholders() {
        const std::size_t count = this->dataObjects.size();
        auto& placeholders = this->listItemPlaceholders;
        for (std::size_t i = 0; i < placeholders.size(); ++i) {
            if (engine::RectTransform* p = placeholders[i].Get()) p->GetObject().SetActive(i < count);
        }
        while (placeholders.size() < count) this->CreatePlaceholder();
    }

    void AddView(int row, bool /*onTop*/) {
        bool instantiated = false;
        Item* item = this->TakeView(row, instantiated);
        if (item == nullptr) return;
        const T& data = this->dataObjects[static_cast<std::size_t>(row)];
        item->Index = row;
        if (OnListItemClicked) {
            item->Data = data;
            item->OnListItemClicked = [this, alive = this->AliveToken()](std::int32_t, const std::any& clicked) {
                if (!alive.expired()) RelayClick(clicked);
            };
        }
        if (instantiated) {
            if (OnListItemCreated) OnListItemCreated(*item);
            item->Initialize(data);
        }
        item->Setup(data);
    }

    void RelayClick(const std::any& clicked) {
        const T* data = std::any_cast<T>(&clicked);
        if (data == nullptr) {
            base::Log::Error("[RecyclableListHandler] a clicked row's data is not of the list's type");
            return;
        }
        if (OnListItemClicked) OnListItemClicked(*data);
    }
};

}  // namespace Vexmoor::Words
