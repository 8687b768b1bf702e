/*
 * Keeps the state that decides how a tree of graphics is scaled, ordered, faded and clipped, and
 * tells UiSystem when it changes. Canvases add themselves to UiSystem on enabling and leave it on
 * disabling, while groups and masks just send a change notice. Most setters compare first, so
 * writing the same value again triggers no notice. Questions about the tree, such as which canvas
 * is the root or whether a control may be used, are answered by walking up the parents on each
 * call, with nothing cached here.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/ui/ui_system.h"

namespace engine {

std::span<const EnumEntry<RenderMode>> EnumTraits<RenderMode>::Entries() {
    static constexpr EnumEntry<RenderMode> entries[] = {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                                        {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera}};
    return entries;
}

std::span<const EnumEntry<CanvasScaler::ScaleMode>> EnumTraits<CanvasScaler::ScaleMode>::Entries() {
    static constexpr EnumEntry<CanvasScaler::ScaleMode> entries[] = {
        {"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
        {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}};
    return entries;
}

// ---- Canvas --------------------------------------------------------------------------------------

void Canvas::Describe(TypeBuilder<Canvas>& b) {
    // The computed scale factor and the enabling sequence are not bound here: they are runtime
    // state, not settings.
    b.Field("renderMode", &Canvas::renderMode);
    b.Field("worldCamera", &Canvas::worldCamera);
    b.Field("planeDistance", &Canvas::planeDistance);
    b.Field("sortingOrder", &Canvas::sortingOrder);
    b.Field("overrideSorting", &Canvas::overrideSorting);
}

void Canvas::SetSortingOrder(int value) {
    if (sortingOrder == value) return;
    sortingOrder = value;
    UiSystem::NotifyChanged();
}

void Canvas::SetOverrideSorting(bool value) {
    if (overrideSorting == value) return;
    overrideSorting = value;
    UiSystem::NotifyChanged();
}

// A disabled canvas above does not count, so a canvas can become a root when its ancestors are
// switched off.
bool Canvas::IsRootCanvas() const {
    for (const Object* o = GetObject().Parent(); o != nullptr; o = o->Parent()) {
        if (const Canvas* above = o->GetComponent<Canvas>(); above && above->Enabled()) return false;
    }
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    // The walk goes on to the top instead of stopping at the first match, so the outermost enabled
    // canvas wins. With enabled canvases A over B over C, C passes B and ends at A.
    for (const Object* o = GetObject().Parent(); o != nullptr; o = o->Parent()) {
        if (Canvas* above = o->GetComponent<Canvas>(); above && above->Enabled()) root = above;
    }
    return root;
}

float Canvas::ScaleFactor() const {
    // A nested canvas's own factor is not used; the root's applies to the whole tree. The cast is
    // there because RootCanvas is not const, though it changes nothing.
    return IsRootCanvas() ? scaleFactor : const_cast<Canvas*>(this)->RootCanvas()->scaleFactor;
}

void Canvas::OnEnabled() {
    if (UiSystem* system = UiSystem::Find()) system->AddCanvas(*this);
}

void Canvas::OnDisabled() {
    if (UiSystem* system = UiSystem::Find()) system->RemoveCanvas(*this);
}

// ---- CanvasScaler --------------------------------------------------------------------------------

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& b) {
    b.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
    b.Field("referenceResolution", &CanvasScaler::referenceResolution);
    b.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    b.Field("landscapeMatchWidthOrHeight", &CanvasScaler::landscapeMatchWidthOrHeight);
    b.Field("scaleFactor", &CanvasScaler::scaleFactor);
}

float CanvasScaler::ScaleFor(float width, float height) const {
    // A factor of zero or less falls back to 1, so the canvas cannot collapse or flip.
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    // Keeps the divisions and logarithms below defined: a screen or reference side of zero or less
    // gives a scale of 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || width <= 0 || height <= 0) return 1;
    const float logWidth = std::log2(width / referenceResolution.x);
    const float logHeight = std::log2(height / referenceResolution.y);
    // Zero is a valid landscape match, so a negative value marks it as unset. A square screen
    // takes the portrait setting.
    const float match = width > height && landscapeMatchWidthOrHeight >= 0 ? landscapeMatchWidthOrHeight : matchWidthOrHeight;
    // Blending logarithms makes doubling and halving cancel out. For a 1080x1920 reference on a
    // 2160x960 screen the logs are 1 and -1; a match of 0.5 gives 0, so a scale of 1, where a
    // plain average of 2 and 0.5 would give 1.25.
    return std::exp2(base::Lerp(logWidth, logHeight, base::Clamp01(match)));
}

// ---- CanvasGroup ---------------------------------------------------------------------------------

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& b) {
    b.Field("alpha", &CanvasGroup::alpha);
    b.Field("interactable", &CanvasGroup::interactable);
    b.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    b.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

void CanvasGroup::SetAlpha(float value) {
    if (alpha == value) return;
    alpha = value;
    UiSystem::NotifyAlphaChanged();
}

// Sends no notice, since AllowsInteraction reads the flag at each call.
void CanvasGroup::SetInteractable(bool value) { interactable = value; }

void CanvasGroup::SetBlocksRaycasts(bool value) {
    if (blocksRaycasts == value) return;
    blocksRaycasts = value;
    UiSystem::NotifyChanged();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (ignoreParentGroups == value) return;
    ignoreParentGroups = value;
    UiSystem::NotifyChanged();
}

void CanvasGroup::OnEnabled() { UiSystem::NotifyChanged(); }
void CanvasGroup::OnDisabled() { UiSystem::NotifyChanged(); }

// Starts at the object itself and climbs; the first active group that is not interactable settles
// the answer.
bool CanvasGroup::AllowsInteraction(const Object& object) {
    for (const Object* o = &object; o != nullptr; o = o->Parent()) {
        bool stop = false;
        for (const auto& c : o->Components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (group == nullptr || !group->IsActiveAndEnabled()) continue;
            if (!group->interactable) return false;
            // The stop takes effect after all components of this object are checked, so another
            // group on the same object can still refuse, whatever their order.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return true;
    }
    return true;
}

// ---- masks ---------------------------------------------------------------------------------------

void RectClip::Describe(TypeBuilder<RectClip>&) {}
// Mask inherits this pair, so enabling or disabling one is announced as well.
void RectClip::OnEnabled() { UiSystem::NotifyChanged(); }
void RectClip::OnDisabled() { UiSystem::NotifyChanged(); }

void Mask::Describe(TypeBuilder<Mask>& b) {
    b.Base<RectClip>();
    b.Field("showMaskGraphic", &Mask::showMaskGraphic);
}

void Mask::SetShowMaskGraphic(bool value) {
    if (showMaskGraphic == value) return;
    showMaskGraphic = value;
    UiSystem::NotifyChanged();
}

// ---- screen points -------------------------------------------------------------------------------

namespace ui_space {

std::optional<base::Vec2> ScreenPointToLocalPoint(const RectTransform& rect, base::Vec2 screenPoint, const Camera*) {
    const base::Affine2& m = rect.WorldMatrix();
    // A zero determinant, as from a scale of 0 on one axis, means the matrix flattens the plane
    // and has no inverse, so there is no local point to return.
    if (m.a * m.d - m.b * m.c == 0) return std::nullopt;
    return m.Inverse().Apply(screenPoint);
}

base::Vec2 WorldToScreenPoint(const Camera*, base::Vec2 world) { return world; }

}  // namespace ui_space

}  // namespace engine
