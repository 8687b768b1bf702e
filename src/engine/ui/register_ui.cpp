/*
 * Enters the UI's components and records in the registry it is given, one Register call for each
 * type.
 */
#include "engine/ui/register_ui.h"

#include "engine/render/camera.h"
#include "engine/text/font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/cutout_image.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/landscape_rect.h"
#include "engine/ui/layout.h"
#include "engine/ui/mesh_renderer.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/virtual_scroll_list.h"

namespace engine {

void RegisterUiTypes(TypeRegistry& types) {
    types.Register<Camera>();
    types.Register<Canvas>();
    types.Register<CanvasScaler>();
    types.Register<CanvasGroup>();
    types.Register<RectClip>();
    types.Register<Mask>();
    // Comes ahead of MeshRenderer, whose Describe names Graphic as its base.
    types.Register<Graphic>();
    types.Register<Image>();
    types.Register<MeshRenderer>();
    types.Register<SpriteRenderer>();
    types.Register<RichTextMesh>();
    types.Register<CutoutImage>();
    types.Register<Text>();
    types.Register<TextMesh>();
    types.Register<RichText>();
    // Comes ahead of Button, Toggle and Slider, which each name Selectable as their base in
    // Describe and so add only their own fields there.
    types.Register<Selectable>();
    types.Register<Button>();
    types.Register<Toggle>();
    types.Register<ToggleGroup>();
    types.Register<Slider>();
    types.Register<InputField>();
    types.Register<Dropdown>();
    types.Register<ScrollRect>();
    types.Register<HorizontalLayoutGroup>();
    types.Register<VerticalLayoutGroup>();
    types.Register<GridLayoutGroup>();
    types.Register<LayoutElement>();
    types.Register<ContentSizeFitter>();
    types.Register<VirtualScrollList>();
    types.Register<LandscapeRect>();
    types.Register<RectPlacement>();
    // The type of Selectable's colors field: a set of state colours with a multiplier and a fade
    // time, described field by field like a component.
    types.Register<StateColors>();
    types.Register<RectOffset>();
}

}  // namespace engine
