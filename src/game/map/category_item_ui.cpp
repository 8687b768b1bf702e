/*
 * Fills one row of the category list from a category's record and the answers of MapGame. Setup
 * writes the name and level range first, then asks for the locked and completed states, which
 * decide the icons and whether the row can be tapped. A reference that resolves to nothing is
 * skipped, so a row layout may leave parts out.
 */
#include "game/map/category_item_ui.h"

#include <fmt/format.h>

#include "base/log.h"
#include "game/levels/level_data.h"
#include "game/map/map_game.h"

namespace Glyphweave {

void CategoryItemUI::Describe(engine::TypeBuilder<CategoryItemUI>& b) {
    b.Base<ClickableListItem>();
    b.Field("categoryNameText", &CategoryItemUI::categoryNameText);
    b.Field("numberOfLevelsText", &CategoryItemUI::numberOfLevelsText);
    b.Field("playIcon", &CategoryItemUI::playIcon);
    b.Field("lockedIcon", &CategoryItemUI::lockedIcon);
    b.Field("completedIcon", &CategoryItemUI::completedIcon);
    b.Field("coloredGraphics", &CategoryItemUI::coloredGraphics);
    b.Field("coloredSecondGraphics", &CategoryItemUI::coloredSecondGraphics);
}

void CategoryItemUI::Setup(const PackInfo&, const CategoryInfo& category) {
    if (engine::TextGraphic* name = categoryNameText.Get()) name->SetText(category.displayName);
    if (engine::TextGraphic* range = numberOfLevelsText.Get()) {
        // An empty category has no last level to name, so a message takes the place of the range.
        range->SetText(category.LevelCount() == 0
                           ? std::string("THERE ARE NO LEVELS IN THIS CATEGORY!")
                           : fmt::format("Levels {} - {}", category.FirstGameLevelNumber, category.LastGameLevelNumber()));
    }
    const MapGame& game = MapGame::Current();
    const bool locked = game.CategoryLocked(category);
    const bool completed = game.CategoryCompleted(category);
    // The play icon gives way to either other state; a category both locked and completed shows
    // both of those icons.
    if (engine::Object* o = playIcon.Get()) o->SetActive(!locked && !completed);
    if (engine::Object* o = lockedIcon.Get()) o->SetActive(locked);
    if (engine::Object* o = completedIcon.Get()) o->SetActive(completed);
    if (engine::Button* button = UIButton()) button->SetInteractable(!locked);
    for (const auto& graphic : coloredSecondGraphics) {
        if (engine::Graphic* g = graphic.Get()) g->SetColor(category.color);
    }
}

}  // namespace Glyphweave
