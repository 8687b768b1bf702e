#pragma once

#include <cstdint>
#include <vector>

#include "base/math.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_buffer.h"
#include "engine/tween/animated_properties.h"

namespace engine {

class Canvas;
class UiSystem;

/// Something a canvas draws: a coloured mesh over the object's rectangle. The mesh is built only
/// when marked dirty (colour, size, picture, text) and moved into pixels only when the object's
/// world matrix changes. A subclass fills the mesh itself by overriding PopulateMesh.
class Graphic : public Component, public IAnimatedColor {
public:
    base::Color AnimatedColor() const override { return color; }
    void SetAnimatedColor(base::Color value) override { SetColor(value); }
    base::Color Color() const { return color; }
    void SetColor(base::Color value);
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }
    /// Multiplied into the colour when drawn, for transitions; the colour itself stays.
    base::Color Tint() const { return tint; }
    void SetTint(base::Color value);

    /// Shared with every graphic that names the same material; null draws plainly.
    const std::shared_ptr<Material>& GetMaterial() const { return material; }
    void SetMaterial(std::shared_ptr<Material> value);
    /// This graphic's own copy of its material, made when first asked (from a plain material when
    /// it has none), so that changing it touches no other graphic.
    Material& OwnMaterial();

    /// The mesh must be built again before the next draw.
    void SetVerticesDirty();
    /// The graphic's preferred size changed: layouts around it run again.
    void SetLayoutDirty();

    /// The mesh in local units, built now if dirty: what effects and lines read.
    const MeshBuffer& Mesh();
    /// Whether a point in screen pixels (origin bottom left) falls on the graphic.
    virtual bool HitTest(base::Vec2 screenPoint) const;
    /// The nearest canvas at or above the object.
    Canvas* GetCanvas() const;
    /// Pixels per local unit of the canvas that last drew it.
    float CanvasScale() const { return canvasScale; }

    void OnEnabled() override;
    void OnDisabled() override;
    static void Describe(TypeBuilder<Graphic>& b);

protected:
    /// Fills the mesh in local units; the base covers the rectangle in the colour.
    virtual void PopulateMesh(MeshBuffer& mesh);
    /// Called when the canvas scale changes: glyphs are drawn at the size shown.
    virtual void OnCanvasScaleChanged() {}

    base::Color color;
    bool raycastTarget = true;

private:
    friend class UiSystem;
    void SetCanvasScale(float scale);
    /// Brings the pixel vertices up to date; true when they changed.
    bool RefreshPixels(float alpha, float screenHeight);

    base::Color tint;
    std::shared_ptr<Material> material;
    bool ownsMaterial = false;
    std::uint64_t pixelMaterialStamp = 0;
    float canvasScale = 1;
    MeshBuffer mesh;
    base::Rect meshRect;
    bool meshDirty = true;
    bool pixelsDirty = true;
    std::uint64_t pixelStamp = 0;
    float pixelAlpha = -1;
    float pixelScreenHeight = -1;
    std::vector<platform::Vertex> pixels;  // y downwards, as the renderer wants
    base::Rect pixelBounds;                // y upwards, for culling
};

/// 0xAABBGGRR, as the renderer reads colours.
std::uint32_t PackColor(const base::Color& color);

}  // namespace engine
