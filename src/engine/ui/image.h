#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace engine {

/// Draws a sprite over the rectangle: stretched, nine-sliced (edges keep their size), or filled
/// part way (from the left or from the bottom). Without a sprite it is a flat colour.
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type : std::uint8_t { Simple, Sliced, Filled };
    enum class FillMethod : std::uint8_t { Horizontal, Vertical };

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> value);
    /// Drawn in place of the sprite while set, leaving the sprite as it is.
    const std::shared_ptr<Sprite>& GetOverrideSprite() const { return overrideSprite; }
    void SetOverrideSprite(std::shared_ptr<Sprite> value);
    void SetType(Type value);
    void SetFillMethod(FillMethod value);
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value);
    void SetFillCenter(bool value);
    void SetCropToFill(bool value);
    /// Sizes the rectangle to the sprite's size in canvas units.
    void SetNativeSize();

    float MinSize(int) const override { return 0; }
    float PreferredSize(int axis) const override;
    float FlexibleSize(int) const override { return -1; }

    static void Describe(TypeBuilder<Image>& b);

protected:
    void PopulateMesh(MeshBuffer& mesh) override;

private:
    const std::shared_ptr<Sprite>& Shown() const { return overrideSprite ? overrideSprite : sprite; }
    base::Rect DrawingRect() const;
    void Simple(MeshBuffer& mesh, const base::Rect& r);
    void Sliced(MeshBuffer& mesh, const base::Rect& r);
    void Filled(MeshBuffer& mesh, const base::Rect& r);
    void Quad(MeshBuffer& mesh, base::Vec2 p0, base::Vec2 p1, base::Vec2 f0, base::Vec2 f1);
    base::Vec2 Uv(base::Vec2 fraction) const;

    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Sprite> overrideSprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    bool preserveAspect = false;
    /// A simple image keeps its sprite's aspect by covering the whole rectangle and cutting off what
    /// spills over, as a backdrop must on any shape of screen.
    bool cropToFill = false;
    bool fillCenter = true;
};

template <>
struct EnumTraits<Image::Type> {
    static std::span<const EnumEntry<Image::Type>> Entries();
};
template <>
struct EnumTraits<Image::FillMethod> {
    static std::span<const EnumEntry<Image::FillMethod>> Entries();
};

}  // namespace engine
