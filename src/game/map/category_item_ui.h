#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/lists/clickable_list_item.h"

namespace Glyphweave {

struct PackInfo;
struct CategoryInfo;

/// The level map's own list row; it behaves as the kit's clickable row.
class ClickableListItem : public Vexmoor::Words::ClickableListItem {
public:
    static void Describe(engine::TypeBuilder<ClickableListItem>& b) { b.Base<Vexmoor::Words::ClickableListItem>(); }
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
