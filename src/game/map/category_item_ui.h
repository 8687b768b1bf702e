#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/kit/ui_component_base.h"

namespace Glyphweave {

struct PackInfo;
struct CategoryInfo;

/// A list item that reports taps on its button with its index and the data it stands for.
class ClickableListItem : public Vexmoor::Words::UIComponentBase {
public:
    using Clicked = std::function<void(std::int32_t index, const std::any& data)>;

    std::int32_t Index = 0;
    std::any Data;
    Clicked OnListItemClicked;

    /// The button on the item's own object, found on first use.
    engine::Button* UIButton();
    void OnButtonClicked();

    void OnFirstFrame() override;
    static void Describe(engine::TypeBuilder<ClickableListItem>& b);

private:
    engine::Ref<engine::Button> uiButton;
};

/// One category of an older category list: its name, its level range, whether it is open, locked
/// or done, and its tint.
class CategoryItemUI : public ClickableListItem {
public:
    engine::Ref<engine::TextGraphic> categoryNameText;
    engine::Ref<engine::TextGraphic> numberOfLevelsText;
    engine::Ref<engine::Object> playIcon;
    engine::Ref<engine::Object> lockedIcon;
    engine::Ref<engine::Object> completedIcon;
    std::vector<engine::Ref<engine::Graphic>> coloredGraphics;
    std::vector<engine::Ref<engine::Graphic>> coloredSecondGraphics;

    void Setup(const PackInfo& pack, const CategoryInfo& category);

    static void Describe(engine::TypeBuilder<CategoryItemUI>& b);
};

}  // namespace Glyphweave
