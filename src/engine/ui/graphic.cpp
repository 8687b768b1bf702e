/*
 * Keeps a UI element's drawing in two cached stages: a mesh in local units, and the screen-pixel
 * vertices made from it. Setters mostly raise flags, and the work waits until RefreshPixels asks
 * Mesh for an up-to-date mesh and then moves and shades its vertices. A rebuilt mesh forces the
 * pixel stage to run again, while a new tint, material, alpha or world matrix reruns the pixel
 * stage alone. The colour is baked into the mesh, so changing it costs both stages.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/render/asset_field.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_system.h"

namespace engine {

// Clamping before scaling keeps each channel within 0 to 255, so none spills into its neighbour's
// byte. Opaque red (1, 0, 0, 1) gives 0xFF0000FF.
std::uint32_t PackColor(const base::Color& c) {
    const auto channel = [](float v) { return static_cast<std::uint32_t>(std::lround(base::Clamp01(v) * 255.0f)); };
    return channel(c.r) | (channel(c.g) << 8) | (channel(c.b) << 16) | (channel(c.a) << 24);
}

void Graphic::Describe(TypeBuilder<Graphic>& b) {
    b.Field("color", &Graphic::color);
    b.Field("raycastTarget", &Graphic::raycastTarget);
    b.Field("material", &Graphic::material);
}

// The new material may be shared, so ownership is dropped and the next OwnMaterial call copies it
// before handing it out.
void Graphic::SetMaterial(std::shared_ptr<Material> value) {
    material = std::move(value);
    ownsMaterial = false;
    pixelsDirty = true;
}

Material& Graphic::OwnMaterial() {
    if (!ownsMaterial) {
        material = material ? material->Copy() : std::make_shared<Material>();
        ownsMaterial = true;
        pixelsDirty = true;
    }
    return *material;
}

void Graphic::SetColor(base::Color value) {
    if (color == value) return;
    color = value;
    SetVerticesDirty();
}

void Graphic::SetTint(base::Color value) {
    if (tint == value) return;
    tint = value;
    pixelsDirty = true;
}

void Graphic::SetVerticesDirty() { meshDirty = true; }

void Graphic::SetLayoutDirty() {
    if (RectTransform* rect = RectT()) LayoutPass::MarkForLayout(*rect);
}

// The hook runs only on a real change and after the new value is stored, so an override that reads
// CanvasScale sees the new scale.
void Graphic::SetCanvasScale(float scale) {
    if (scale == canvasScale) return;
    canvasScale = scale;
    OnCanvasScaleChanged();
}

void Graphic::OnEnabled() {
    // Fields may have been set from scene data while disabled, past the setters.
    meshDirty = true;
    pixelsDirty = true;
    UiSystem::NotifyChanged();
    SetLayoutDirty();
}

void Graphic::OnDisabled() {
    UiSystem::NotifyChanged();
    SetLayoutDirty();
}

Canvas* Graphic::GetCanvas() const { return GetObject().GetComponentInParent<Canvas>(); }

// The screen point is used as a world point unconverted: world units here are screen pixels with y
// upwards, as RefreshPixels also assumes.
bool Graphic::HitTest(base::Vec2 screenPoint) const {
    const RectTransform* rect = RectT();
    return rect != nullptr && rect->ContainsWorldPoint(screenPoint);
}

void Graphic::PopulateMesh(MeshBuffer& out) {
    const RectTransform* rect = RectT();
    if (rect == nullptr) return;
    const base::Rect r = rect->Rect();
    out.SetTexture(0, true);
    const MeshVertex quad[4] = {{{r.xMin(), r.yMin()}, color, {}},
                                {{r.xMin(), r.yMax()}, color, {}},
                                {{r.xMax(), r.yMax()}, color, {}},
                                {{r.xMax(), r.yMin()}, color, {}}};
    out.AddQuad(quad);
}

const MeshBuffer& Graphic::Mesh() {
    const RectTransform* rect = RectT();
    const base::Rect r = rect ? rect->Rect() : base::Rect{};
    // The rectangle is compared as well as the flag, because a resize need not go through any
    // setter of this class.
    if (!meshDirty && r == meshRect) return mesh;
    meshRect = r;
    mesh.Clear();
    PopulateMesh(mesh);
    meshDirty = false;
    // Mesh can also be called by effects between draws; without this mark the next RefreshPixels
    // would keep vertices of the old mesh.
    pixelsDirty = true;
    return mesh;
}

bool Graphic::RefreshPixels(float alpha, float screenHeight) {
    // Must come before the test below, since a rebuild sets pixelsDirty.
    Mesh();
    const Transform& transform = GetTransform();
    const std::uint64_t stamp = transform.WorldStamp();
    const std::uint64_t materialStamp = material ? material->Stamp() : 0;
    if (!pixelsDirty && stamp == pixelStamp && alpha == pixelAlpha && screenHeight == pixelScreenHeight &&
        materialStamp == pixelMaterialStamp) {
        return false;
    }
    pixelsDirty = false;
    pixelMaterialStamp = materialStamp;
    pixelStamp = stamp;
    pixelAlpha = alpha;
    pixelScreenHeight = screenHeight;

    const base::Affine2& m = transform.WorldMatrix();
    const base::Color shade = material ? tint * material->DrawTint() : tint;
    const base::Color multiply{shade.r, shade.g, shade.b, shade.a * alpha};
    const AtlasRegion& white = Sprite::White()->region;
    const base::Vec2 whiteUv{white.uv.x, white.uv.y};
    pixels.resize(mesh.vertices.size());
    base::Vec2 low{1e30f, 1e30f}, high{-1e30f, -1e30f};
    for (std::size_t s = 0; s < mesh.sections.size(); ++s) {
        const MeshSection& section = mesh.sections[s];
        // A section stores only where it starts, so it ends where the next one begins, and the
        // last ends with the vertex list.
        const std::size_t end = s + 1 < mesh.sections.size() ? mesh.sections[s + 1].firstVertex : mesh.vertices.size();
        for (std::size_t i = section.firstVertex; i < end; ++i) {
            const MeshVertex& v = mesh.vertices[i];
            const base::Vec2 world = m.Apply(v.position);
            low = {std::min(low.x, world.x), std::min(low.y, world.y)};
            high = {std::max(high.x, world.x), std::max(high.y, world.y)};
            // Only the renderer's copy has y flipped: on a screen 1080 high, world y 100 becomes
            // 980, while low and high keep y upwards. Untextured sections sample the white sprite,
            // so the vertex colour comes through unchanged.
            pixels[i] = {{world.x, screenHeight - world.y}, PackColor(v.color * multiply),
                         section.untextured ? whiteUv : v.uv};
        }
    }
    pixelBounds = pixels.empty() ? base::Rect{} : base::Rect::FromMinMax(low, high);
    return true;
}

}  // namespace engine
