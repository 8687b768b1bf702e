#pragma once

#include <any>
#include <cstdint>
#include <functional>

#include "engine/ui/selectable.h"
#include "game/kit/ui_component_base.h"

namespace Vexmoor::Words {

/// A row of a list that turns its button's press into a callback with the row's index and data.
class ClickableListItem : public UIComponentBase {
public:
    using Clicked = std::function<void(std::int32_t index, const std::any& data)>;

    std::int32_t Index = 0;
    std::any Data;
    Clicked OnListItemClicked;

    /// `uiButton`, or the button on the item's own object, looked up once.
    engine::Button* UIButton();
    void OnButtonClicked();

    void OnFirstFrame() override;
    static void Describe(engine::TypeBuilder<ClickableListItem>& b);

private:
    engine::Ref<engine::Button> uiButton;
};

}  // namespace Vexmoor::Words
