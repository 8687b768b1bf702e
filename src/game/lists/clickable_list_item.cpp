/*
 * Finds the row's button, listens for its press from the first frame on and passes the row's
 * current Index and Data to OnListItemClicked.
 */
#include "game/lists/clickable_list_item.h"

#include "base/log.h"

namespace Vexmoor::Words {

void ClickableListItem::Describe(engine::TypeBuilder<ClickableListItem>& b) {
    b.Base<UIComponentBase>();
    b.Field("uiButton", &ClickableListItem::uiButton);
    b.Field("Index", &ClickableListItem::Index);
}

engine::Button* ClickableListItem::UIButton() {
    // An assigned button wins; a failed search is tried again at the next call.
    if (uiButton.Get() == nullptr) uiButton = GetComponent<engine::Button>();
    return uiButton.Get();
}

void ClickableListItem::OnFirstFrame() {
    engine::Button* button = UIButton();
    if (button == nullptr) {
        base::Log::Error("[ClickableListItem] the list item's object {} has no button", GetObject().Name());
        return;
    }
    // The callback, Index and Data are read at press time, so they may be set or changed after
    // this.
    button->AddListener(GetLifetime(), [this] { OnButtonClicked(); });
}

void ClickableListItem::OnButtonClicked() {
    if (!OnListItemClicked) {
        base::Log::Warning("[ClickableListItem] OnListItemClicked has not been set on object {}", GetObject().Name());
        return;
    }
    OnListItemClicked(Index, Data);
}

}  // namespace Vexmoor::Words
