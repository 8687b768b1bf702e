#pragma once

#include <cstdint>
#include <optional>

#include "base/math.h"
#include "engine/core/object.h"
#include "engine/tween/animated_properties.h"
#include "engine/render/camera.h"

namespace engine {

enum class RenderMode : std::uint8_t { ScreenSpaceOverlay, ScreenSpaceCamera };
template <>
struct EnumTraits<RenderMode> {
    static std::span<const EnumEntry<RenderMode>> Entries();
};

/// The root of a tree of graphics drawn together. A root canvas covers the screen, its units
/// mapped to pixels by the scaler on its object; a nested canvas with override sorting is drawn
/// on its own at its sorting order. Canvases draw in order of sorting order, lowest first, and
/// within one canvas in hierarchy order. The camera of a camera-mode canvas is only remembered:
/// the game draws in two dimensions, straight in screen pixels.
class Canvas : public Component {
public:
    RenderMode GetRenderMode() const { return renderMode; }
    Camera* WorldCamera() const { return worldCamera.Get(); }
    void SetWorldCamera(Camera* camera) { worldCamera = camera; }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value);
    bool OverrideSorting() const { return overrideSorting; }
    void SetOverrideSorting(bool value);

    /// No canvas above it.
    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    /// Screen pixels per canvas unit, as the root canvas last worked it out.
    float ScaleFactor() const;

    void OnEnabled() override;
    void OnDisabled() override;
    static void Describe(TypeBuilder<Canvas>& b);

private:
    friend class UiSystem;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    int sortingOrder = 0;
    bool overrideSorting = false;
    float scaleFactor = 1;
    std::uint64_t sequence = 0;  // order of enabling, which breaks ties in sorting order
};

/// How a root canvas's units map to pixels: a constant factor, or scaled so that a reference
/// resolution fits the screen, matching its width, its height or a blend of both.
class CanvasScaler : public Component {
public:
    enum class ScaleMode : std::uint8_t { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    base::Vec2 referenceResolution{1080, 1920};
    /// 0 matches the width, 1 the height; between them a logarithmic blend.
    float matchWidthOrHeight = 0;
    /// The same while the screen is wider than tall; below 0, matchWidthOrHeight holds then too.
    /// A dialog laid out for a tall screen matches the height there, so that it stays whole.
    float landscapeMatchWidthOrHeight = -1;
    float scaleFactor = 1;

    float ScaleFor(float screenWidth, float screenHeight) const;
    static void Describe(TypeBuilder<CanvasScaler>& b);
};
template <>
struct EnumTraits<CanvasScaler::ScaleMode> {
    static std::span<const EnumEntry<CanvasScaler::ScaleMode>> Entries();
};

/// Fades, disables and hides from the pointer a whole subtree at once. Alpha multiplies down the
/// tree; a group that ignores its parents starts afresh.
class CanvasGroup : public Component, public IAnimatedAlpha {
public:
    float AnimatedAlpha() const override { return alpha; }
    void SetAnimatedAlpha(float value) override { SetAlpha(value); }
    float Alpha() const { return alpha; }
    void SetAlpha(float value);
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value);
    bool IgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

    /// Whether the groups at and above the object let controls on it be used.
    static bool AllowsInteraction(const Object& object);

    void OnEnabled() override;
    void OnDisabled() override;
    static void Describe(TypeBuilder<CanvasGroup>& b);

private:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

/// Clips everything below its object to the object's rectangle. The game's masks are all
/// rectangles, so a mask clips to its rectangle's screen bounds; there is no stencil.
class RectClip : public Component {
public:
    void OnEnabled() override;
    void OnDisabled() override;
    static void Describe(TypeBuilder<RectClip>& b);
};

/// A mask made from the graphic on its object; it clips to that graphic's rectangle and draws the
/// graphic itself only when asked to.
class Mask : public RectClip {
public:
    bool ShowMaskGraphic() const { return showMaskGraphic; }
    void SetShowMaskGraphic(bool value);
    static void Describe(TypeBuilder<Mask>& b);

private:
    bool showMaskGraphic = true;
};

/// Screen points and rectangles. Screen points are pixels with the origin at the bottom left, which
/// is also the world space of screen canvases; the camera is accepted and not needed.
namespace ui_space {
std::optional<base::Vec2> ScreenPointToLocalPoint(const RectTransform& rect, base::Vec2 screenPoint,
                                                  const Camera* camera = nullptr);
base::Vec2 WorldToScreenPoint(const Camera* camera, base::Vec2 world);
}  // namespace ui_space

}  // namespace engine
