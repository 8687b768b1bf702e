#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/routine.h"
#include "game/kit/singleton.h"
#include "game/kit/ui_animation.h"
#include "game/lists/list_rows.h"

namespace Vexmoor::Words {

template <typename T>
class ExpandableListHandler;

/// A row view of an expandable list over rows of T; it can ask its handler to grow its row.
template <typename T>
class ExpandableListItem : public engine::Component {
public:
    int Index = 0;
    Vexmoor::Words::ExpandableListHandler<T>* ExpandableListHandler = nullptr;
    bool IsExpanded = false;

    /// Once, when the view is first made.
    virtual void Initialize(const T& /*data*/) {}
    /// Each time the view is placed into a row, and at a refresh.
    virtual void Setup(const T& /*data*/, bool /*expanded*/) {}
    /// When its row has finished shrinking back.
    virtual void Collapsed() {}
    /// When the view leaves its row for the pool.
    virtual void Removed() {}

    /// Grows this row by `extraHeight` canvas units.
    void Expand(float extraHeight) {
        if (ExpandableListHandler != nullptr) ExpandableListHandler->ExpandListItem(Index, extraHeight);
    }
    void Collapse() {
        if (ExpandableListHandler != nullptr) ExpandableListHandler->CollapseListItem(Index, false);
    }

    static void Describe(engine::TypeBuilder<ExpandableListItem>& b) {
        b.Field("Index", &ExpandableListItem::Index);
        b.Field("IsExpanded", &ExpandableListItem::IsExpanded);
    }
};

/// A virtualised vertical list like the recyclable one, in which one row at a time can grow to
/// show more and is scrolled to the middle of the view while it grows. The scroll view rests
/// while a row grows or shrinks, and requests meanwhile are ignored.
template <typename T>
class ExpandableListHandler : public ListRows<ExpandableListHandler<T>, T, ExpandableListItem<T>> {
    using Rows = ListRows<ExpandableListHandler<T>, T, ExpandableListItem<T>>;
    friend Rows;

public:
    using Item = ExpandableListItem<T>;

    float expandAnimDuration = 0;  // seconds
    int expandedItemIndex = -1;
    float expandedHeight = 0;
    std::function<void(Item&)> OnItemCreated;

    ExpandableListHandler(std::vector<T> data, Item* itemTemplate, engine::RectTransform* content,
                          engine::ScrollRect* scroll, float expandDuration)
        : Rows(std::move(data), itemTemplate, content, scroll), expandAnimDuration(expandDuration) {}

    bool IsExpandingOrCollapsing() const { return expandingOrCollapsing; }

    void Setup() {
        this->SubscribeToScroll();
        for (std::size_t i = 0; i < this->dataObjects.size(); ++i) this->CreatePlaceholder();
        this->RebuildLayout();
        Reset();
    }

    void Reset() {
        this->ResetRows();
        expandedItemIndex = -1;
        this->UpdateList(true);
    }

    void Refresh() {
        for (int row = this->topItemIndex; row <= this->bottomItemIndex; ++row) {
            Item* item = this->ViewAt(row);
            if (item == nullptr) continue;
            item->IsExpanded = row == expandedItemIndex;
            item->Setup(this->dataObjects[static_cast<std::size_t>(row)], item->IsExpanded);
        }
    }

    void ExpandListItem(int index, float extraHeight) {
        engine::RectTransform* placeholder = this->Placeholder(index);
        if (expandingOrCollapsing || placeholder == nullptr) return;
        if (expandedItemIndex >= 0 && expandedItemIndex != index) CollapseListItem(expandedItemIndex, true);
        expandingOrCollapsing = true;
        const float target = NormalHeight() + extraHeight;
        ScrollToMiddle(index, target);
        expandedItemIndex = index;
        expandedHeight = target;
        AnimateHeight(*placeholder, target, [this] { EndMotion(); });
        HoldScroll();
        StartFollowing();
        if (Item* item = this->ViewAt(index)) item->IsExpanded = true;
    }

    void CollapseListItem(int index, bool expandingAnother) {
        engine::RectTransform* placeholder = this->Placeholder(index);
        if (expandingOrCollapsing || index != expandedItemIndex || placeholder == nullptr) return;
        expandingOrCollapsing = true;
        AnimateHeight(*placeholder, NormalHeight(), [this, index, expandingAnother] {
            if (Item* item = this->ViewAt(index)) item->Collapsed();
            if (!expandingAnother) EndMotion();
        });
        if (!expandingAnother) {
            ScrollToMiddle(index, NormalHeight());
            expandedItemIndex = -1;
            HoldScroll();
            StartFollowing();
        }
        if (Item* item = this->ViewAt(index)) item->IsExpanded = false;
    }

private:
    float NormalHeight() const { return this->ListItemSize().y; }

    void AddView(int row, bool onTop) {
        bool instantiated = false;
        Item* item = this->TakeView(row, instantiated);
        if (item == nullptr) return;
        if (engine::RectTransform* placeholder = this->Placeholder(row)) SizePlaceholder(*placeholder, row, onTop);
        if (engine::RectTransform* rect = item->RectT()) {
            rect->SetAnchors({0, 0}, {1, 1});
            rect->SetOffsetMin({0, 0});
            rect->SetOffsetMax({0, 0});
        }
        item->Index = row;
        item->ExpandableListHandler = this;
        const T& data = this->dataObjects[static_cast<std::size_t>(row)];
        if (instantiated) {
            if (OnItemCreated) OnItemCreated(*item);
            item->Initialize(data);
        }
        item->IsExpanded = row == expandedItemIndex;
        item->Setup(data, item->IsExpanded);
    }

    /// A row coming in above the view changes the content's height above the rows in sight, so
    /// the content moves by as much and they stay still.
    void SizePlaceholder(engine::RectTransform& placeholder, int row, bool onTop) {
        const float target = row == expandedItemIndex ? expandedHeight : NormalHeight();
        const float current = placeholder.SizeDelta().y;
        if (onTop && target != current) {
            if (engine::RectTransform* content = this->listContainer.Get()) {
                const base::Vec2 p = content->AnchoredPosition();
                content->SetAnchoredPosition({p.x, p.y + (target - current)});
            }
        }
        // A new height lays the column out again by itself; the same height costs nothing.
        placeholder.SetSizeDelta({placeholder.SizeDelta().x, target});
    }

    /// Moves the content so that the row, once it is `height` tall, sits in the middle of the view,
    /// or with its top at the view's top when it is taller than the view.
    void ScrollToMiddle(int index, float height) {
        engine::RectTransform* content = this->listContainer.Get();
        const engine::RectTransform* placeholder = this->Placeholder(index);
        if (content == nullptr || placeholder == nullptr) return;
        const float c = this->ContentY();
        const float v = this->ViewHeight();
        const float normal = NormalHeight();
        float depth = height / 2 - this->RowTopY(*placeholder);
        if (expandedItemIndex >= 0 && expandedItemIndex < index) depth -= expandedHeight - normal;
        float shift = depth - (c + v / 2);
        if (height > v) shift -= (height - v) / 2;
        if (shift > 0) {
            const float contentHeight = content->Rect().height + (expandedItemIndex < 0 ? height - normal : 0);
            shift = std::min(shift, contentHeight - c - v);
        } else if (shift < 0 && -shift > c) {
            shift = -c;
        }
        UIAnimation* move = UIAnimation::PositionY(*content, c + shift, expandAnimDuration);
        Start(*move);
    }

    void AnimateHeight(engine::RectTransform& placeholder, float height, std::function<void()> finished) {
        UIAnimation* grow = UIAnimation::Height(placeholder, height, expandAnimDuration);
        grow->OnAnimationFinished().Subscribe(this->lifetime, [finished = std::move(finished)](engine::Object*) {
            finished();
        });
        Start(*grow);
    }

    static void Start(UIAnimation& animation) {
        animation.style = UIAnimation::Style::EaseOut;
        animation.startOnFirstFrame = true;
        animation.Play();
    }

    void HoldScroll() {
        if (engine::ScrollRect* scroll = this->listScrollRect.Get()) {
            scroll->StopMovement();
            scroll->SetEnabled(false);
        }
    }

    void EndMotion() {
        if (engine::ScrollRect* scroll = this->listScrollRect.Get()) scroll->SetEnabled(true);
        expandingOrCollapsing = false;
    }

    void StartFollowing() { RoutineStarter::StartRoutine(FollowMotion(this, this->AliveToken())); }

    /// While a row grows or shrinks, the layout follows every frame and the rows in sight get views.
    static engine::Routine FollowMotion(ExpandableListHandler* handler, std::weak_ptr<void> alive) {
        while (!alive.expired() && handler->expandingOrCollapsing) {
            handler->MarkLayout();
            const engine::EndOfFrame endOfFrame;
            co_await endOfFrame;
            if (alive.expired()) co_return;
            handler->UpdateList(false);
        }
    }

    bool expandingOrCollapsing = false;
};

}  // namespace Vexmoor::Words
