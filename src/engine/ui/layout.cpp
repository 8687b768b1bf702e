/*
 * Sizes and places UI rectangles, horizontally first and then vertically. Groups and fitters
 * register while enabled, and changes queue the outermost layout they touch in a state kept per
 * application. The layout stage also compares each registered group's signature with the last one,
 * then runs the queue from the shallowest rectangle to the deepest. For each axis, sizes are
 * gathered from the children up and then handed out from the parents down, so a group knows what
 * its children want before it divides the space it was given.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/application.h"

namespace engine {

std::span<const EnumEntry<GridLayoutGroup::Corner>> EnumTraits<GridLayoutGroup::Corner>::Entries() {
    using C = GridLayoutGroup::Corner;
    // Static, because the returned span points into this table and outlives the call.
    static constexpr EnumEntry<C> entries[] = {
        {"UpperLeft", C::UpperLeft}, {"UpperRight", C::UpperRight}, {"LowerLeft", C::LowerLeft}, {"LowerRight", C::LowerRight}};
    return entries;
}
std::span<const EnumEntry<GridLayoutGroup::Axis>> EnumTraits<GridLayoutGroup::Axis>::Entries() {
    using A = GridLayoutGroup::Axis;
    static constexpr EnumEntry<A> entries[] = {{"Horizontal", A::Horizontal}, {"Vertical", A::Vertical}};
    return entries;
}
std::span<const EnumEntry<GridLayoutGroup::Constraint>> EnumTraits<GridLayoutGroup::Constraint>::Entries() {
    using C = GridLayoutGroup::Constraint;
    static constexpr EnumEntry<C> entries[] = {
        {"Flexible", C::Flexible}, {"FixedColumnCount", C::FixedColumnCount}, {"FixedRowCount", C::FixedRowCount}};
    return entries;
}
std::span<const EnumEntry<ContentSizeFitter::FitMode>> EnumTraits<ContentSizeFitter::FitMode>::Entries() {
    using F = ContentSizeFitter::FitMode;
    static constexpr EnumEntry<F> entries[] = {
        {"Unconstrained", F::Unconstrained}, {"MinSize", F::MinSize}, {"PreferredSize", F::PreferredSize}};
    return entries;
}

namespace {

/// The layout state of one application: controllers to watch and layouts queued for this frame.
struct LayoutState {
    // Plain pointers: a component adds itself when enabled and must remove itself when disabled,
    // or the next pass reads a dead object.
    std::vector<Component*> controllers;
    // References rather than pointers, as a rectangle may go away between being queued and being
    // laid out; the pass skips the empty ones.
    std::vector<Ref<RectTransform>> dirty;
};

// Needs a current application, which is why MarkForLayout asks whether one exists before it gets
// here.
LayoutState& State() { return Application::Current().State<LayoutState>(); }

// The first match in component order wins. The cast also finds interfaces, so T may be
// ILayoutController as well as a concrete component.
template <typename T>
T* FindEnabled(const Object& object) {
    for (const auto& c : object.Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* found = dynamic_cast<T*>(c.get())) return found;
    }
    return nullptr;
}

/// The size along an axis of a child that its group does not size: its own, unless it fits itself
/// to its content. Its fitter runs only after the group's inputs are worked out, so its rectangle
/// may still hold the size of its content as it was: the size the fitter will give counts.
float OwnSize(const RectTransform& child, int axis) {
    for (const auto& c : child.GetObject().Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        const auto* fitter = dynamic_cast<const ContentSizeFitter*>(c.get());
        if (fitter == nullptr) continue;
        // An unconstrained axis yields no size, and the child's own size below is used instead.
        if (const auto fitted = fitter->FittedSize(axis)) return *fitted;
    }
    return axis == 0 ? child.SizeDelta().x : child.SizeDelta().y;
}

bool IgnoresLayout(const Object& object) {
    const LayoutElement* element = FindEnabled<LayoutElement>(object);
    return element != nullptr && element->ignoreLayout;
}

/// An object's components after its transform, which takes no part in layouts.
std::span<const std::unique_ptr<Component>> LayoutComponents(const Object& object) {
    // Relies on the transform being the first component; an object without components would make
    // this subspan invalid.
    return object.Components().subspan(1);
}

// Asks each enabled element of the object for one size and keeps the answer of the highest
// priority. With answers of 50 and 80 at priority 0 the result is 80; add a LayoutElement of
// priority 1 that says 30 and it becomes 30, even though it is smaller. If no element has an
// opinion, the fallback is returned.
float Resolve(const RectTransform& rect, int axis, float (ILayoutElement::*get)(int) const, float fallback) {
    float value = fallback;
    int priority = -1000000;
    for (const auto& c : LayoutComponents(rect.GetObject())) {
        if (!c->IsActiveAndEnabled()) continue;
        const auto* element = dynamic_cast<const ILayoutElement*>(c.get());
        if (element == nullptr) continue;
        const float v = (element->*get)(axis);
        // Skipped before the priority is looked at, so a high-priority element that leaves this
        // size at -1 does not hide the opinions below it.
        if (v < 0) continue;
        const int p = element->LayoutPriority();
        if (p > priority) {
            priority = p;
            value = v;
        } else if (p == priority) {
            value = std::max(value, v);
        }
    }
    return value;
}

// The number of ancestors, 0 for an object without a parent. The pass sorts by it.
int Depth(const Object& object) {
    int depth = 0;
    for (const Object* o = object.Parent(); o != nullptr; o = o->Parent()) ++depth;
    return depth;
}

// Children go first because a group adds up its totals from the sizes its children have just
// worked out. An inactive object ends the walk for its whole subtree.
void CalculateInputs(Object& object, int axis) {
    if (!object.ActiveInHierarchy()) return;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CalculateInputs(*object.Child(i), axis);
    for (const auto& c : LayoutComponents(object)) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* element = dynamic_cast<ILayoutElement*>(c.get())) element->CalculateLayoutInput(axis);
    }
}

// The reverse order of CalculateInputs: an object is sized and places its children before they lay
// out their own content, since a nested group divides the size its parent has just given it.
void SetLayouts(Object& object, int axis) {
    if (!object.ActiveInHierarchy()) return;
    // A fitter sizes its own rectangle before a group places the children in it.
    for (const auto& c : LayoutComponents(object)) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* fitter = dynamic_cast<ContentSizeFitter*>(c.get())) fitter->SetLayout(axis);
    }
    for (const auto& c : LayoutComponents(object)) {
        // Fitters have had their turn in the loop above and must not run again after the group.
        if (!c->IsActiveAndEnabled() || dynamic_cast<ContentSizeFitter*>(c.get())) continue;
        if (auto* controller = dynamic_cast<ILayoutController*>(c.get())) controller->SetLayout(axis);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) SetLayouts(*object.Child(i), axis);
}

// Folds one value into a running hash. The result depends on the order of the values, so callers
// must feed them in the same order each time.
std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
    return (hash ^ (value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2))) * 0x100000001b3ULL;
}

// Uses the exact bit pattern, without any tolerance: the smallest change of a size changes the
// signature.
std::uint64_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

}  // namespace

// ---- utility -------------------------------------------------------------------------------------

namespace layout_utility {
float MinSize(const RectTransform& rect, int axis) { return Resolve(rect, axis, &ILayoutElement::MinSize, 0); }
// Never less than the minimum: a minimum of 50 with a preferred size of 30 gives 50. The row and
// column code relies on this when it blends from one to the other.
float PreferredSize(const RectTransform& rect, int axis) {
    return std::max(MinSize(rect, axis), Resolve(rect, axis, &ILayoutElement::PreferredSize, 0));
}
float FlexibleSize(const RectTransform& rect, int axis) { return Resolve(rect, axis, &ILayoutElement::FlexibleSize, 0); }
}  // namespace layout_utility

// ---- rebuilder -----------------------------------------------------------------------------------

void LayoutPass::MarkForLayout(RectTransform& rect) {
    if (!Application::Exists()) return;
    Object* root = &rect.GetObject();
    // A rectangle that neither has a controller of its own nor sits in a group has no layout to
    // redo, so the call does nothing.
    const bool controlled = FindEnabled<ILayoutController>(*root) != nullptr;
    const bool inGroup = root->Parent() && FindEnabled<LayoutGroup>(*root->Parent()) != nullptr;
    if (!controlled && !inGroup) return;
    // Climbs through an unbroken chain of groups, because a new size at the bottom can change the
    // totals of each group above. A row inside a column inside a plain panel queues the column;
    // the panel has no group and ends the climb.
    while (root->Parent() != nullptr && root->Parent()->Rect() != nullptr &&
           (FindEnabled<LayoutGroup>(*root->Parent()) != nullptr)) {
        root = root->Parent();
    }
    auto& dirty = State().dirty;
    RectTransform* target = root->Rect();
    if (target == nullptr) return;
    // Many marks in one frame end at the same root, which needs to be laid out only once.
    for (const auto& queued : dirty) {
        if (queued == target) return;
    }
    dirty.emplace_back(target);
}

void LayoutPass::LayOutNow(RectTransform& rect) {
    // Both steps finish for the width before the height begins, because a height may depend on the
    // final width, as in a flexible grid. Groups also gather their children only on axis 0, so the
    // axes can't be swapped or run alone.
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(rect.GetObject(), axis);
        SetLayouts(rect.GetObject(), axis);
    }
}

void LayoutPass::AddController(Component& controller) { State().controllers.push_back(&controller); }

void LayoutPass::RemoveController(Component& controller) { std::erase(State().controllers, &controller); }

bool LayoutPass::RunPass() {
    LayoutState& state = State();
    for (Component* c : state.controllers) {
        auto* group = dynamic_cast<LayoutGroup*>(c);
        // Fitters are registered too but have no signature. They run when a mark or a layout above
        // them reaches them.
        if (group == nullptr) continue;
        const std::uint64_t signature = group->Signature();
        // Catches changes that nobody marked, such as a new size of the group or a child added to
        // it.
        if (signature != group->lastSignature) {
            group->lastSignature = signature;
            if (RectTransform* rect = group->RectT()) MarkForLayout(*rect);
        }
    }
    // The usual case when nothing has changed: no layout runs, and the signatures were the only
    // cost.
    if (state.dirty.empty()) return false;
    std::vector<Ref<RectTransform>> queue;
    // Takes the queue away first, so that marks made while layouts run don't grow the vector being
    // walked.
    queue.swap(state.dirty);
    // Outer layouts go first, since they set the sizes that inner ones divide. Equal depths keep
    // the order in which they were queued. An empty reference counts as depth 0 and is skipped
    // below.
    std::stable_sort(queue.begin(), queue.end(), [](const Ref<RectTransform>& a, const Ref<RectTransform>& b) {
        const int da = a ? Depth(a->GetObject()) : 0, db = b ? Depth(b->GetObject()) : 0;
        return da < db;
    });
    for (const auto& ref : queue) {
        RectTransform* rect = ref.Get();
        if (rect != nullptr && rect->GetObject().ActiveInHierarchy()) LayOutNow(*rect);
    }
    // What the pass itself moved is not a change to answer next frame.
    for (Component* c : state.controllers) {
        if (auto* group = dynamic_cast<LayoutGroup*>(c)) group->lastSignature = group->Signature();
    }
    // Drops the marks that the pass itself caused; otherwise a layout that resizes its children
    // could queue itself again every frame.
    state.dirty.clear();
    return true;
}

// ---- LayoutGroup ---------------------------------------------------------------------------------

void RectOffset::Describe(TypeBuilder<RectOffset>& b) {
    b.Field("left", &RectOffset::left);
    b.Field("right", &RectOffset::right);
    b.Field("top", &RectOffset::top);
    b.Field("bottom", &RectOffset::bottom);
}

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& b) {
    b.Field("padding", &LayoutGroup::padding);
    b.Field("childAlignment", &LayoutGroup::childAlignment);
}

void LayoutGroup::SetPadding(RectOffset value) {
    padding = value;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor value) {
    childAlignment = value;
    SetDirty();
}

void LayoutGroup::SetDirty() {
    // A disabled group queues nothing here; its new values are used once it is enabled, which
    // marks it again.
    if (RectTransform* rect = RectT(); rect && IsActiveAndEnabled()) LayoutPass::MarkForLayout(*rect);
}

void LayoutGroup::OnEnabled() {
    LayoutPass::AddController(*this);
    // Forgets the signature from before it was disabled, so the next pass treats the group as
    // changed even if its size and children are the same.
    lastSignature = 0;
    SetDirty();
}

void LayoutGroup::OnDisabled() {
    LayoutPass::RemoveController(*this);
    // Marks directly instead of through SetDirty, which ignores a group that no longer counts as
    // enabled. The group around this one may have to close the gap.
    if (RectTransform* rect = RectT()) LayoutPass::MarkForLayout(*rect);
}

std::uint64_t LayoutGroup::Signature() const {
    // The children's stamp stands for their list, their active flags and their sizes, so a group
    // over thousands of rows costs the same to check as one over a few.
    std::uint64_t hash = Mix(1469598103934665603ULL, GetObject().ChildrenStamp());
    if (const RectTransform* rect = RectT()) {
        const base::Rect r = rect->Rect();
        // Only the size counts, not the position: moving a group leaves the arrangement inside it
        // as it is.
        hash = Mix(Mix(hash, Bits(r.width)), Bits(r.height));
    }
    return hash;
}

void LayoutGroup::CalculateLayoutInput(int axis) {
    // The list is gathered once, on the horizontal axis, and serves the vertical axis and both
    // SetLayout calls as well.
    if (axis != 0) return;
    children.clear();
    const Object& object = GetObject();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Object* child = object.Child(i);
        // A child skipped here is neither counted in the totals nor placed, so it keeps whatever
        // rectangle it has.
        if (!child->ActiveInHierarchy() || child->IsDestroyed() || child->Rect() == nullptr || IgnoresLayout(*child)) continue;
        children.push_back(child->Rect());
    }
}

void LayoutGroup::SetTotals(int axis, float min, float preferred, float flexible) {
    totalMin[axis] = min;
    totalPreferred[axis] = preferred;
    totalFlexible[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // The anchor is read as a cell of a three by three table, so TextAnchor must list its values
    // row by row from the upper left. Value 5 gives 5 % 3 = 2, so 1.0 across (right), and 5 / 3 =
    // 1, so 0.5 down (middle).
    const int anchor = static_cast<int>(childAlignment);
    // Rows count from the top: 0 upper, 0.5 middle, 1 lower.
    return axis == 0 ? static_cast<float>(anchor % 3) * 0.5f : static_cast<float>(anchor / 3) * 0.5f;
}

// Where content of the given size starts, measured from the left or top edge. With a width of 300,
// paddings of 10 and 20 and content of 170, the surplus is 100; centred, the content starts at 10
// + 50 = 60. Content that is too large makes the surplus negative, so unless it is aligned left or
// top it starts before the padding ends.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    const float available = RectT()->Rect().Size().x * (axis == 0 ? 1.0f : 0.0f) + RectT()->Rect().Size().y * (axis == 1 ? 1.0f : 0.0f);
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

// Vertical positions are insets from the top edge, so they grow downwards.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, position, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
    const base::Vec2 size = child.SizeDelta();
    SetChildAlongAxis(child, axis, position, axis == 0 ? size.x : size.y);
}

// ---- HorizontalOrVerticalLayoutGroup -------------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::Describe(TypeBuilder<HorizontalOrVerticalLayoutGroup>& b) {
    b.Base<LayoutGroup>();
    b.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing);
    b.Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth);
    b.Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
    b.Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth);
    b.Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
}

void HorizontalOrVerticalLayoutGroup::SetSpacing(float value) {
    spacing = value;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildControl(bool width, bool height) {
    childControlWidth = width;
    childControlHeight = height;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpand(bool width, bool height) {
    childForceExpandWidth = width;
    childForceExpandHeight = height;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis, bool control, bool expand,
                                                 float& min, float& preferred, float& flexible) const {
    if (control) {
        min = layout_utility::MinSize(child, axis);
        preferred = layout_utility::PreferredSize(child, axis);
        flexible = layout_utility::FlexibleSize(child, axis);
    } else {
        // A child the group does not control can't be squeezed or stretched, so its minimum and
        // preferred size are the same.
        min = preferred = OwnSize(child, axis);
        flexible = 0;
    }
    // Expanding gives each child a weight of at least 1. This holds for uncontrolled children too:
    // their slot grows while they keep their size.
    if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) {
    LayoutGroup::CalculateLayoutInput(axis);
    const float pad = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    // True when the axis runs across the group's direction: the width of a column or the height of
    // a row. Across, the largest child decides the totals; along, the children add up.
    const bool across = IsVertical() != (axis == 1);
    float min = pad, preferred = pad, flexible = 0;
    for (RectTransform* child : children) {
        float cMin, cPreferred, cFlexible;
        ChildSizes(*child, axis, control, expand, cMin, cPreferred, cFlexible);
        if (across) {
            min = std::max(cMin + pad, min);
            preferred = std::max(cPreferred + pad, preferred);
            flexible = std::max(cFlexible, flexible);
        } else {
            min += cMin + spacing;
            preferred += cPreferred + spacing;
            flexible += cFlexible;
        }
    }
    // The loop added a spacing after each child, one too many. Three children of 50 with a spacing
    // of 10 come to 180, corrected to 170. Without children only the padding remains.
    if (!across && !children.empty()) {
        min -= spacing;
        preferred -= spacing;
    }
    SetTotals(axis, min, std::max(min, preferred), flexible);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    const base::Vec2 rectSize = RectT()->Rect().Size();
    const float size = axis == 0 ? rectSize.x : rectSize.y;
    const float pad = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = AlignmentOnAxis(axis);
    const bool across = IsVertical() != (axis == 1);
    // Across the direction children do not share the space: each one is measured against the whole
    // inner size, whatever its siblings take.
    if (across) {
        const float inner = size - pad;
        for (RectTransform* child : children) {
            float cMin, cPreferred, cFlexible;
            ChildSizes(*child, axis, control, expand, cMin, cPreferred, cFlexible);
            const float required = std::clamp(inner, cMin, cFlexible > 0 ? size : cPreferred);
            const float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // The child keeps its size and is aligned within its slot. With a slot of 180
                // starting at 10 and a child of 100, centring puts it at 10 + 40 = 50.
                const float own = OwnSize(*child, axis);
                SetChildAlongAxis(*child, axis, start + (required - own) * alignment, own);
            }
        }
        return;
    }
    float position = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float flexMultiplier = 0;
    const float surplus = size - totalPreferred[axis];
    if (surplus > 0) {
        // Nothing wants the extra space, so the row or column moves as one block by the alignment.
        // The padding is taken off because StartOffset adds it again.
        if (totalFlexible[axis] == 0) position = StartOffset(axis, totalPreferred[axis] - pad);
        else flexMultiplier = surplus / totalFlexible[axis];
    }
    float minToPreferred = 0;
    // Equal totals would divide by zero. Each child's minimum then equals its preferred size, so
    // the blend below gives the same result at 0.
    if (totalMin[axis] != totalPreferred[axis]) {
        // How far children get from minimum to preferred size. With totals of 100 and 200 and a
        // size of 150 it is 0.5, so each child goes halfway. Below the minimum it stays 0, and the
        // children run past the edge instead of shrinking further.
        minToPreferred = base::Clamp01((size - totalMin[axis]) / (totalPreferred[axis] - totalMin[axis]));
    }
    for (RectTransform* child : children) {
        float cMin, cPreferred, cFlexible;
        ChildSizes(*child, axis, control, expand, cMin, cPreferred, cFlexible);
        const float childSize = base::Lerp(cMin, cPreferred, minToPreferred) + cFlexible * flexMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            const float own = OwnSize(*child, axis);
            SetChildAlongAxis(*child, axis, position + (childSize - own) * alignment, own);
        }
        // Advances by the slot, not by the child's own size, so an uncontrolled child leaves the
        // rest of its slot empty.
        position += childSize + spacing;
    }
}

// ---- GridLayoutGroup -----------------------------------------------------------------------------

void GridLayoutGroup::Describe(TypeBuilder<GridLayoutGroup>& b) {
    b.Base<LayoutGroup>();
    b.Field("cellSize", &GridLayoutGroup::cellSize);
    b.Field("spacing", &GridLayoutGroup::spacing);
    b.Field("startCorner", &GridLayoutGroup::startCorner);
    b.Field("startAxis", &GridLayoutGroup::startAxis);
    b.Field("constraint", &GridLayoutGroup::constraint);
    b.Field("constraintCount", &GridLayoutGroup::constraintCount);
}

void GridLayoutGroup::SetCellSize(base::Vec2 value) {
    cellSize = value;
    SetDirty();
}
void GridLayoutGroup::SetSpacing(base::Vec2 value) {
    spacing = value;
    SetDirty();
}
void GridLayoutGroup::SetConstraint(Constraint value, int count) {
    constraint = value;
    // The count is used as a divisor, so it is kept at 1 or more. The layout code repeats this
    // limit because the described field can hold a value that never went through this setter.
    constraintCount = std::max(1, count);
    SetDirty();
}

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    LayoutGroup::CalculateLayoutInput(axis);
    const int n = static_cast<int>(children.size());
    const int count = std::max(1, constraintCount);
    // Division rounded up: 7 cells in lines of 3 need (7 + 2) / 3 = 3 lines.
    const auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
    if (axis == 0) {
        int minColumns = 1, preferredColumns = 1;
        if (constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = count;
        } else if (constraint == Constraint::FixedRowCount) {
            minColumns = preferredColumns = ceilDiv(n, count);
        } else {
            // Prefers a nearly square grid: 10 children give a root of about 3.16, so 4 columns.
            // The minimum stays at one column.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        }
        const float pad = static_cast<float>(padding.Horizontal());
        // The last column has no spacing after it: three columns of 100 with a spacing of 10 take
        // 330 - 10 = 320, plus padding. The flexible size of -1 means no opinion, which leaves it
        // to other elements of the object.
        SetTotals(0, pad + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
                  pad + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x, -1);
        return;
    }
    int rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        rows = ceilDiv(n, count);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
    } else {
        // The horizontal layout has already run, so this is the width the grid will really have.
        const float width = RectT()->Rect().width;
        const int columns = std::max(1, static_cast<int>(std::floor((width - static_cast<float>(padding.Horizontal()) + spacing.x + 0.001f) /
                                                                     (cellSize.x + spacing.x))));
        rows = ceilDiv(n, columns);
    }
    const float total = static_cast<float>(padding.Vertical()) + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
    SetTotals(1, total, total, -1);
}

void GridLayoutGroup::SetLayout(int axis) {
    // Both axes are placed once the width and height are known.
    if (axis == 0) return;
    const int n = static_cast<int>(children.size());
    // Besides saving work, this keeps the clamps below valid, as their upper bound must be at
    // least 1.
    if (n == 0) return;
    const base::Vec2 size = RectT()->Rect().Size();
    const auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
    int columns = 1, rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
        rows = ceilDiv(n, columns);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        columns = ceilDiv(n, rows);
    } else {
        const auto fit = [](float available, float cell, float gap) {
            // One gap is added because the last cell needs none after it: 320 with cells of 100
            // and gaps of 10 gives 330 / 110 = 3. The small extra keeps an exact fit from being
            // rounded down to one cell less.
            return cell + gap <= 0 ? 1 : std::max(1, static_cast<int>(std::floor((available + gap + 0.001f) / (cell + gap))));
        };
        columns = fit(size.x - static_cast<float>(padding.Horizontal()), cellSize.x, spacing.x);
        rows = fit(size.y - static_cast<float>(padding.Vertical()), cellSize.y, spacing.y);
    }
    // Depends on the order of the Corner values: odd ones are on the right, and those from 2 up
    // are at the bottom. LowerLeft is 2, which gives 0 and 1.
    const int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
    int perLine, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        perLine = columns;
        // Counts only the columns in use, so that alignment moves the real block: 2 children where
        // 5 columns fit are centred as 2 columns.
        actualX = std::clamp(columns, 1, n);
        actualY = std::clamp(rows, 1, ceilDiv(n, perLine));
    } else {
        perLine = rows;
        actualY = std::clamp(rows, 1, n);
        actualX = std::clamp(columns, 1, ceilDiv(n, perLine));
    }
    const base::Vec2 required{static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
                              static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y};
    const base::Vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        // With 3 cells per line, child 5 lands at column 2, row 1 when filling rows, and at column
        // 1, row 2 when filling columns.
        int x = startAxis == Axis::Horizontal ? i % perLine : i / perLine;
        int y = startAxis == Axis::Horizontal ? i / perLine : i % perLine;
        // Starting from the right mirrors the column: with 3 in use, column 0 becomes 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        // Each child takes the cell size, whatever sizes its own elements ask for.
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
    }
}

// ---- LayoutElement and ContentSizeFitter ---------------------------------------------------------

void LayoutElement::Describe(TypeBuilder<LayoutElement>& b) {
    b.Field("ignoreLayout", &LayoutElement::ignoreLayout);
    b.Field("minWidth", &LayoutElement::minWidth);
    b.Field("minHeight", &LayoutElement::minHeight);
    b.Field("preferredWidth", &LayoutElement::preferredWidth);
    b.Field("preferredHeight", &LayoutElement::preferredHeight);
    b.Field("flexibleWidth", &LayoutElement::flexibleWidth);
    b.Field("flexibleHeight", &LayoutElement::flexibleHeight);
    b.Field("layoutPriority", &LayoutElement::layoutPriority);
}

void LayoutElement::SetDirty() {
    // The fields are public and the group's signature does not include them, so code that writes
    // one has to call this for the change to be laid out.
    if (RectTransform* rect = RectT()) LayoutPass::MarkForLayout(*rect);
}

void ContentSizeFitter::Describe(TypeBuilder<ContentSizeFitter>& b) {
    b.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
    b.Field("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::SetHorizontalFit(FitMode value) {
    horizontalFit = value;
    if (RectTransform* rect = RectT()) LayoutPass::MarkForLayout(*rect);
}

void ContentSizeFitter::SetVerticalFit(FitMode value) {
    verticalFit = value;
    if (RectTransform* rect = RectT()) LayoutPass::MarkForLayout(*rect);
}

void ContentSizeFitter::OnEnabled() {
    LayoutPass::AddController(*this);
    if (RectTransform* rect = RectT()) LayoutPass::MarkForLayout(*rect);
}

void ContentSizeFitter::OnDisabled() { LayoutPass::RemoveController(*this); }

// Only works the size out and changes nothing, so OwnSize can ask for it ahead of time and get the
// size SetLayout will apply. The object's layout inputs for this axis must be up to date.
std::optional<float> ContentSizeFitter::FittedSize(int axis) const {
    const RectTransform* rect = RectT();
    const FitMode fit = Fit(axis);
    if (rect == nullptr || fit == FitMode::Unconstrained) return std::nullopt;
    return fit == FitMode::MinSize ? layout_utility::MinSize(*rect, axis) : layout_utility::PreferredSize(*rect, axis);
}

// Runs before any group on the same object, which then divides the fitted size rather than the old
// one.
void ContentSizeFitter::SetLayout(int axis) {
    RectTransform* rect = RectT();
    const auto size = FittedSize(axis);
    if (rect == nullptr || !size) return;
    rect->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, *size);
}

}  // namespace engine
