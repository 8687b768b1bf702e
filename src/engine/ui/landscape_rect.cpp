#include "engine/ui/landscape_rect.h"

#include "engine/core/transform.h"

namespace engine {

void RectPlacement::Describe(TypeBuilder<RectPlacement>& b) {
    b.Field("anchorMin", &RectPlacement::anchorMin);
    b.Field("anchorMax", &RectPlacement::anchorMax);
    b.Field("pivot", &RectPlacement::pivot);
    b.Field("anchoredPosition", &RectPlacement::anchoredPosition);
    b.Field("sizeDelta", &RectPlacement::sizeDelta);
}

RectPlacement RectPlacement::Of(const RectTransform& rect) {
    return {rect.AnchorMin(), rect.AnchorMax(), rect.Pivot(), rect.AnchoredPosition(), rect.SizeDelta()};
}

void RectPlacement::ApplyTo(RectTransform& rect) const {
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(anchoredPosition);
    rect.SetSizeDelta(sizeDelta);
}

void LandscapeRect::Describe(TypeBuilder<LandscapeRect>& b) { b.Field("landscape", &LandscapeRect::landscape); }

bool LandscapeRect::InLandscape(const RectTransform& rect) {
    // The outermost rectangle is the canvas, as large as the window: a part of a screen turns with
    // the window, whatever the shape of the group it sits in.
    const RectTransform* root = &rect;
    for (const Object* up = rect.GetObject().Parent(); up != nullptr; up = up->Parent()) {
        if (up->Rect() != nullptr) root = up->Rect();
    }
    const base::Rect area = root->Rect();
    return area.width > area.height;
}

void LandscapeRect::OnCreated() {
    if (const RectTransform* rect = RectT()) portrait = RectPlacement::Of(*rect);
}

void LandscapeRect::Apply() {
    RectTransform* rect = RectT();
    if (rect == nullptr) return;
    const bool wanted = InLandscape(*rect);
    // Only a turn places the rectangle, so that what moves it meanwhile (an animation) keeps its say.
    if (wanted == applied) return;
    applied = wanted;
    (wanted ? landscape : portrait).ApplyTo(*rect);
}

}  // namespace engine
