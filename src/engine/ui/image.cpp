/*
 * Builds the mesh of a sprite image. PopulateMesh takes the sprite from Shown, where an override
 * wins over the image's own sprite, lets DrawingRect narrow the rectangle when the aspect is to be
 * kept, and passes the result to Simple, Sliced or Filled, which all emit through Quad. Setters
 * mark the mesh dirty for the next draw; a changed sprite also marks the layout, because the
 * preferred size is read from it.
 */
#include "engine/ui/image.h"

#include <algorithm>

namespace engine {

std::span<const EnumEntry<Image::Type>> EnumTraits<Image::Type>::Entries() {
    // Static storage is needed, since the returned span points into this array after the call
    // ends.
    static constexpr EnumEntry<Image::Type> entries[] = {
        {"Simple", Image::Type::Simple}, {"Sliced", Image::Type::Sliced}, {"Filled", Image::Type::Filled}};
    return entries;
}
std::span<const EnumEntry<Image::FillMethod>> EnumTraits<Image::FillMethod>::Entries() {
    static constexpr EnumEntry<Image::FillMethod> entries[] = {{"Horizontal", Image::FillMethod::Horizontal},
                                                               {"Vertical", Image::FillMethod::Vertical}};
    return entries;
}

void Image::Describe(TypeBuilder<Image>& b) {
    b.Base<Graphic>();
    b.Field("sprite", &Image::sprite);
    b.Field("imageType", &Image::type);  // "type" names the component in scene data
    b.Field("fillMethod", &Image::fillMethod);
    b.Field("fillAmount", &Image::fillAmount);
    b.Field("preserveAspect", &Image::preserveAspect);
    b.Field("cropToFill", &Image::cropToFill);
    b.Field("fillCenter", &Image::fillCenter);
}

void Image::SetSprite(std::shared_ptr<Sprite> value) {
    if (sprite == value) return;
    sprite = std::move(value);
    SetVerticesDirty();
    SetLayoutDirty();
}
void Image::SetOverrideSprite(std::shared_ptr<Sprite> value) {
    if (overrideSprite == value) return;
    overrideSprite = std::move(value);
    SetVerticesDirty();
    SetLayoutDirty();
}
void Image::SetType(Type value) {
    type = value;
    SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod value) {
    fillMethod = value;
    SetVerticesDirty();
}
void Image::SetFillAmount(float value) {
    // Clamped before the comparison, so setting 1.2 on a full bar counts as 1 and rebuilds
    // nothing.
    value = base::Clamp01(value);
    if (fillAmount == value) return;
    fillAmount = value;
    SetVerticesDirty();
}
void Image::SetFillCenter(bool value) {
    fillCenter = value;
    SetVerticesDirty();
}
void Image::SetCropToFill(bool value) {
    cropToFill = value;
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    RectTransform* rect = RectT();
    // Without a sprite the preferred size is 0, which would collapse the rectangle, so it is left
    // as it is.
    if (rect == nullptr || !Shown()) return;
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, PreferredSize(0));
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, PreferredSize(1));
}

// Axis 0 is the width and any other value the height. A sprite 200 pixels wide at 100 pixels per
// unit asks for 2 units.
float Image::PreferredSize(int axis) const {
    if (!Shown()) return 0;
    return (axis == 0 ? Shown()->size.x : Shown()->size.y) / Shown()->pixelsPerUnit;
}

// The fraction runs from 0 to 1 across the sprite. With no sprite the zero result does no harm, as
// the section is untextured and RefreshPixels puts in its own coordinates.
base::Vec2 Image::Uv(base::Vec2 fraction) const { return Shown() ? Shown()->UvAt(fraction) : base::Vec2{}; }

// p0 and p1 are the lower left and upper right corners in local units, and f0 and f1 the fractions
// of the sprite shown at those corners.
void Image::Quad(MeshBuffer& mesh, base::Vec2 p0, base::Vec2 p1, base::Vec2 f0, base::Vec2 f1) {
    const MeshVertex quad[4] = {{{p0.x, p0.y}, color, Uv({f0.x, f0.y})},
                                {{p0.x, p1.y}, color, Uv({f0.x, f1.y})},
                                {{p1.x, p1.y}, color, Uv({f1.x, f1.y})},
                                {{p1.x, p0.y}, color, Uv({f1.x, f0.y})}};
    mesh.AddQuad(quad);
}

// Relies on PopulateMesh having checked that there is a RectTransform. Sliced images keep the full
// rectangle even with preserveAspect set.
base::Rect Image::DrawingRect() const {
    base::Rect r = RectT()->Rect();
    if (!preserveAspect || !Shown() || Shown()->size.x <= 0 || Shown()->size.y <= 0 || type == Type::Sliced) return r;
    const float aspect = Shown()->size.x / Shown()->size.y;
    // Too wide a rectangle is narrowed, too tall a one lowered, and the result centred. A square
    // sprite in 200 by 100 is drawn 100 wide, starting 50 further right. The small floor avoids
    // dividing by a zero height.
    if (r.width / std::max(r.height, 1e-6f) > aspect) {
        const float width = r.height * aspect;
        r.x += (r.width - width) * 0.5f;
        r.width = width;
    } else {
        const float height = r.width / aspect;
        r.y += (r.height - height) * 0.5f;
        r.height = height;
    }
    return r;
}

void Image::PopulateMesh(MeshBuffer& mesh) {
    if (RectT() == nullptr) return;
    mesh.SetTexture(Shown() ? Shown()->Texture() : 0, !Shown());
    const base::Rect r = DrawingRect();
    switch (type) {
        case Type::Sliced:
            // With no border the whole sprite would be the middle cell, so it is drawn as a simple
            // image, whatever fillCenter says.
            if (Shown() && Shown()->border.Any()) Sliced(mesh, r);
            else Simple(mesh, r);
            break;
        case Type::Filled: Filled(mesh, r); break;
        default: Simple(mesh, r); break;
    }
}

void Image::Simple(MeshBuffer& mesh, const base::Rect& r) {
    base::Vec2 f0{0, 0}, f1{1, 1};
    if (cropToFill && Shown() && Shown()->size.x > 0 && Shown()->size.y > 0 && r.width > 0 && r.height > 0) {
        // The share of the sprite that shows along the axis on which it is too long, centred.
        const float spriteAspect = Shown()->size.x / Shown()->size.y;
        const float rectAspect = r.width / r.height;
        if (rectAspect > spriteAspect) {
            // The full width shows and the top and bottom are cut: a square sprite on a 2 to 1
            // rectangle shows half its height, from 0.25 to 0.75.
            const float shown = spriteAspect / rectAspect;
            f0.y = (1 - shown) * 0.5f;
            f1.y = 1 - f0.y;
        } else {
            const float shown = rectAspect / spriteAspect;
            f0.x = (1 - shown) * 0.5f;
            f1.x = 1 - f0.x;
        }
    }
    Quad(mesh, r.Min(), r.Max(), f0, f1);
}

// Needs a shown sprite, which PopulateMesh checks before calling.
void Image::Sliced(MeshBuffer& mesh, const base::Rect& r) {
    const SpriteBorder& border = Shown()->border;
    const float unit = 1.0f / Shown()->pixelsPerUnit;
    float left = border.left * unit, right = border.right * unit, bottom = border.bottom * unit, top = border.top * unit;
    // Edges wider than the rectangle shrink together, keeping their proportion.
    if (left + right > r.width && left + right > 0) {
        // Borders of 30 and 10 on a rectangle 20 wide get k = 0.5 and become 15 and 5, leaving no
        // middle column.
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    const float w = Shown()->size.x, h = Shown()->size.y;
    // Taken from the unshrunk borders, so edges squeezed above still show their whole artwork. A
    // left border of 16 on a sprite 64 wide cuts at 0.25.
    const float us[4] = {0, border.left / w, 1 - border.right / w, 1};
    const float vs[4] = {0, border.bottom / h, 1 - border.top / h, 1};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter) continue;
            // Drops cells with no area, such as those of a side without a border or a middle that
            // the edges have used up.
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            Quad(mesh, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]});
        }
    }
}

// Position and sprite fraction are cut by the same share, so the picture is uncovered and not
// squeezed: at 0.25 a rectangle 200 wide draws its left 50 units with the left quarter of the
// sprite.
void Image::Filled(MeshBuffer& mesh, const base::Rect& r) {
    if (fillAmount <= 0) return;
    const float k = fillAmount;
    if (fillMethod == FillMethod::Vertical) Quad(mesh, r.Min(), {r.xMax(), r.yMin() + r.height * k}, {0, 0}, {1, k});
    else Quad(mesh, r.Min(), {r.xMin() + r.width * k, r.yMax()}, {0, 0}, {k, 1});
}

}  // namespace engine
