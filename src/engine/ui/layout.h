#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/text/text_layout.h"

namespace engine {

/// Something with sizes that a layout reads along an axis (0 horizontal, 1 vertical). A negative
/// value means "no opinion"; among components of one object the highest priority with an opinion wins.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    /// Works out the sizes along the axis; children have done theirs already.
    virtual void CalculateLayoutInput(int /*axis*/) {}
    virtual float MinSize(int axis) const = 0;
    virtual float PreferredSize(int axis) const = 0;
    virtual float FlexibleSize(int axis) const = 0;
    virtual int LayoutPriority() const { return 0; }
};

/// Something that sets sizes and positions along an axis during a layout pass.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayout(int axis) = 0;
};

/// The resolved sizes of an object along an axis, from all its layout elements.
namespace layout_utility {
float MinSize(const RectTransform& rect, int axis);
float PreferredSize(const RectTransform& rect, int axis);
float FlexibleSize(const RectTransform& rect, int axis);
}  // namespace layout_utility

/// Runs layouts: at the layout stage only for what changed, or at once when asked.
class LayoutPass {
public:
    /// Queues the layout that the rectangle takes part in for this frame's layout stage.
    static void MarkForLayout(RectTransform& rect);
    /// Lays out the rectangle and everything below it now.
    static void LayOutNow(RectTransform& rect);
    /// The layout stage: true when any layout ran.
    static bool RunPass();

    static void AddController(Component& controller);
    static void RemoveController(Component& controller);
};

/// Insets in canvas units.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
    static void Describe(TypeBuilder<RectOffset>& b);
};

/// Places the active children of its object; the base of the horizontal, vertical and grid layouts.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    void SetPadding(RectOffset value);
    void SetChildAlignment(TextAnchor value);

    void CalculateLayoutInput(int axis) override;
    float MinSize(int axis) const override { return totalMin[axis]; }
    float PreferredSize(int axis) const override { return totalPreferred[axis]; }
    float FlexibleSize(int axis) const override { return totalFlexible[axis]; }

    /// A digest of what the layout depends on besides marked changes: own size and the children's stamp.
    std::uint64_t Signature() const;
    std::uint64_t lastSignature = 0;

    void OnEnabled() override;
    void OnDisabled() override;
    static void Describe(TypeBuilder<LayoutGroup>& b);

protected:
    void SetDirty();
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float position);
    void SetTotals(int axis, float min, float preferred, float flexible);

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> children;  // gathered at each pass, valid during it
    float totalMin[2] = {0, 0}, totalPreferred[2] = {0, 0}, totalFlexible[2] = {0, 0};
};

/// Lays children out in a row or a column.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    void SetSpacing(float value);
    void SetChildControl(bool width, bool height);
    void SetChildForceExpand(bool width, bool height);

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;
    static void Describe(TypeBuilder<HorizontalOrVerticalLayoutGroup>& b);

protected:
    virtual bool IsVertical() const = 0;
    void ChildSizes(RectTransform& child, int axis, bool control, bool expand, float& min, float& preferred,
                    float& flexible) const;

    float spacing = 0;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    bool childControlWidth = false, childControlHeight = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    static void Describe(TypeBuilder<HorizontalLayoutGroup>& b) { b.Base<HorizontalOrVerticalLayoutGroup>(); }

protected:
    bool IsVertical() const override { return false; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    static void Describe(TypeBuilder<VerticalLayoutGroup>& b) { b.Base<HorizontalOrVerticalLayoutGroup>(); }

protected:
    bool IsVertical() const override { return true; }
};

/// Lays children out in cells of one size, row by row or column by column.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner : std::uint8_t { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis : std::uint8_t { Horizontal, Vertical };
    enum class Constraint : std::uint8_t { Flexible, FixedColumnCount, FixedRowCount };

    base::Vec2 CellSize() const { return cellSize; }
    void SetCellSize(base::Vec2 value);
    void SetSpacing(base::Vec2 value);
    void SetConstraint(Constraint value, int count);

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;
    static void Describe(TypeBuilder<GridLayoutGroup>& b);

private:
    base::Vec2 cellSize{100, 100};
    base::Vec2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
};

/// Overrides the sizes a layout reads for its object, or takes it out of layouts.
class LayoutElement : public Component, public ILayoutElement {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1, preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    int layoutPriority = 1;

    /// Tells the layout around it that a value changed.
    void SetDirty();

    float MinSize(int axis) const override { return axis == 0 ? minWidth : minHeight; }
    float PreferredSize(int axis) const override { return axis == 0 ? preferredWidth : preferredHeight; }
    float FlexibleSize(int axis) const override { return axis == 0 ? flexibleWidth : flexibleHeight; }
    int LayoutPriority() const override { return layoutPriority; }

    void OnEnabled() override { SetDirty(); }
    void OnDisabled() override { SetDirty(); }
    static void Describe(TypeBuilder<LayoutElement>& b);
};

/// Sizes its own rectangle to its content's minimum or preferred size along each axis.
class ContentSizeFitter : public Component, public ILayoutController {
public:
    enum class FitMode : std::uint8_t { Unconstrained, MinSize, PreferredSize };

    void SetHorizontalFit(FitMode value);
    void SetVerticalFit(FitMode value);
    FitMode Fit(int axis) const { return axis == 0 ? horizontalFit : verticalFit; }
    /// The size it gives its rectangle along an axis, from the content's layout inputs; none
    /// when that axis is left alone.
    std::optional<float> FittedSize(int axis) const;

    void SetLayout(int axis) override;
    void OnEnabled() override;
    void OnDisabled() override;
    static void Describe(TypeBuilder<ContentSizeFitter>& b);

private:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

template <>
struct EnumTraits<GridLayoutGroup::Corner> {
    static std::span<const EnumEntry<GridLayoutGroup::Corner>> Entries();
};
template <>
struct EnumTraits<GridLayoutGroup::Axis> {
    static std::span<const EnumEntry<GridLayoutGroup::Axis>> Entries();
};
template <>
struct EnumTraits<GridLayoutGroup::Constraint> {
    static std::span<const EnumEntry<GridLayoutGroup::Constraint>> Entries();
};
template <>
struct EnumTraits<ContentSizeFitter::FitMode> {
    static std::span<const EnumEntry<ContentSizeFitter::FitMode>> Entries();
};

}  // namespace engine
