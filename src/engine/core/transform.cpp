/*
 * Works out 2D world matrices lazily for a tree of transforms. Setters store a value and mark the
 * transform and everything below it dirty; the first read afterwards goes through Refresh, which
 * brings the parent up to date, rebuilds the local matrix and multiplies the two. RectTransform
 * overrides RefreshLocal to derive position and rectangle from the parent's rectangle, the anchors
 * and the pivot. A dirty transform has only dirty ones below it, and marking relies on this to
 * stop early.
 */
#include "engine/core/transform.h"

#include <cmath>

namespace engine {
namespace {
// Shared by all transforms and starting at 1, so two refreshes never get the same stamp and 0
// means not yet worked out.
std::uint64_t nextStamp = 1;
// A root object's matrix: scene units are pixels.
const base::Affine2 kRootMatrix;
}

void Transform::Describe(TypeBuilder<Transform>& b) {
    b.Field("localPosition", &Transform::localPosition);
    b.Field("localEulerAngles", &Transform::localEuler);
    b.Field("localScale", &Transform::localScale);
}

base::Vec3 Transform::LocalPosition() const {
    Refresh();
    return localPosition;
}

void Transform::SetLocalPosition(base::Vec3 value) {
    if (RectTransform* rect = GetObject().Rect(); rect == this) {
        // A rectangle's position follows from its anchors: move the anchored position instead.
        Refresh();
        // localPosition was just refreshed, so delta is the move asked for in the parent's space.
        // Adding it to the anchored position shifts the origin by the same amount; z enters no
        // matrix and needs no dirty mark.
        const base::Vec2 delta = value.XY() - localPosition.XY();
        localPosition.z = value.z;
        rect->SetAnchoredPosition(rect->AnchoredPosition() + delta);
        return;
    }
    if (localPosition == value) return;
    localPosition = value;
    MarkDirty();
}

void Transform::SetLocalEulerAngles(base::Vec3 value) {
    if (localEuler == value) return;
    localEuler = value;
    MarkDirty();
}

void Transform::SetLocalScale(base::Vec3 value) {
    if (localScale == value) return;
    localScale = value;
    MarkDirty();
}

const base::Affine2& Transform::WorldMatrix() const {
    Refresh();
    return worldMatrix;
}

float Transform::WorldAngle() const {
    const base::Affine2& m = WorldMatrix();
    return std::atan2(m.b, m.a) * base::kRadToDeg;
}

void Transform::SetPosition(base::Vec2 world) {
    // The parent's inverse turns the world point into the local space that localPosition uses; z
    // is kept.
    const base::Vec2 local = ParentMatrix().Inverse().Apply(world);
    SetLocalPosition({local.x, local.y, LocalPosition().z});
}

void Transform::MarkDirty(bool) {
    if (dirty) return;  // everything below is dirty already
    dirty = true;
    for (std::size_t i = 0; i < GetObject().ChildCount(); ++i) GetObject().Child(i)->GetTransform().MarkDirty();
}

const base::Affine2& Transform::ParentMatrix() const {
    const Object* parent = GetObject().Parent();
    return parent ? parent->GetTransform().WorldMatrix() : kRootMatrix;
}

void Transform::RefreshLocal() const {
    localMatrix = base::Affine2::Trs(localPosition.XY(), localEuler.z, {localScale.x, localScale.y});
}

void Transform::Refresh() const {
    if (!dirty) return;
    const base::Affine2& parent = ParentMatrix();  // refreshes the parent first
    RefreshLocal();
    worldMatrix = parent * localMatrix;
    worldStamp = nextStamp++;
    dirty = false;
}

// ---- RectTransform -------------------------------------------------------------------------------

void RectTransform::Describe(TypeBuilder<RectTransform>& b) {
    b.Base<Transform>();
    b.Field("anchorMin", &RectTransform::anchorMin);
    b.Field("anchorMax", &RectTransform::anchorMax);
    b.Field("pivot", &RectTransform::pivot);
    b.Field("anchoredPosition", &RectTransform::anchoredPosition);
    b.Field("sizeDelta", &RectTransform::sizeDelta);
}

void RectTransform::SetAnchorMin(base::Vec2 value) {
    if (anchorMin == value) return;
    anchorMin = value;
    MarkDirty();
}
void RectTransform::SetAnchorMax(base::Vec2 value) {
    if (anchorMax == value) return;
    anchorMax = value;
    MarkDirty();
}
void RectTransform::SetAnchors(base::Vec2 min, base::Vec2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}
void RectTransform::SetPivot(base::Vec2 value) {
    if (pivot == value) return;
    pivot = value;
    MarkDirty();
}
void RectTransform::SetAnchoredPosition(base::Vec2 value) {
    if (anchoredPosition == value) return;
    anchoredPosition = value;
    MarkDirty();
}
void RectTransform::SetSizeDelta(base::Vec2 value) {
    if (sizeDelta == value) return;
    sizeDelta = value;
    if (Object* parent = GetObject().Parent()) parent->NoteChildrenChanged();
    MarkDirty();
}

base::Vec2 RectTransform::OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
base::Vec2 RectTransform::OffsetMax() const { return anchoredPosition + sizeDelta * (base::Vec2{1, 1} - pivot); }

void RectTransform::SetOffsetMin(base::Vec2 value) {
    // Moves one corner and leaves the other: with pivot 0.5, size delta 100 and anchored position
    // 0 on an axis, setting -30 gives offset 20, size delta 80 and position 10, so the offsets
    // become -30 and 50.
    const base::Vec2 offset = value - OffsetMin();
    SetSizeDelta(sizeDelta - offset);
    SetAnchoredPosition(anchoredPosition + offset * (base::Vec2{1, 1} - pivot));
}

void RectTransform::SetOffsetMax(base::Vec2 value) {
    const base::Vec2 offset = value - OffsetMax();
    SetSizeDelta(sizeDelta + offset);
    SetAnchoredPosition(anchoredPosition + offset * pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const base::Vec2 parent = ParentRect().Size();
    base::Vec2 delta = sizeDelta;
    if (axis == Axis::Horizontal) {
        // The anchors already give a share of the parent's size, so only the rest is stored: a
        // parent 400 wide with anchors 0.25 and 0.75 gives 200, and a size of 300 needs a delta of
        // 100.
        delta.x = size - parent.x * (anchorMax.x - anchorMin.x);
    } else {
        delta.y = size - parent.y * (anchorMax.y - anchorMin.y);
    }
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool horizontal = edge == Edge::Left || edge == Edge::Right;
    const bool fromMax = edge == Edge::Right || edge == Edge::Top;
    const float anchor = fromMax ? 1.0f : 0.0f;
    base::Vec2 min = anchorMin, max = anchorMax, position = anchoredPosition, delta = sizeDelta;
    if (horizontal) {
        min.x = max.x = anchor;
        delta.x = size;
        // The position is that of the pivot. For the right edge with inset 10, size 100 and pivot
        // 0.25 it is -10 - 75 = -85, and the rectangle spans -110 to -10 from that edge.
        position.x = fromMax ? -inset - size * (1 - pivot.x) : inset + size * pivot.x;
    } else {
        min.y = max.y = anchor;
        delta.y = size;
        position.y = fromMax ? -inset - size * (1 - pivot.y) : inset + size * pivot.y;
    }
    SetAnchors(min, max);
    SetSizeDelta(delta);
    SetAnchoredPosition(position);
}

base::Rect RectTransform::ParentRect() const {
    const Object* parent = GetObject().Parent();
    if (parent != nullptr && parent->Rect() != nullptr) return parent->Rect()->Rect();
    return {};
}

void RectTransform::RefreshLocal() const {
    const base::Rect parent = ParentRect();
    const base::Vec2 parentSize = parent.Size();
    const base::Vec2 size = parentSize * (anchorMax - anchorMin) + sizeDelta;
    // The pivot picks the point between the anchors that the anchored position is measured from:
    // anchors 0 and 1 with pivot 0.5 give 0.5, the middle of the parent.
    const base::Vec2 anchorPivot = anchorMin + (anchorMax - anchorMin) * pivot;
    const base::Vec2 origin = parent.Min() + parentSize * anchorPivot + anchoredPosition;
    rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    // Stored back so that LocalPosition() reads the derived place; z is left as it was set.
    localPosition.x = origin.x;
    localPosition.y = origin.y;
    localMatrix = base::Affine2::Trs(origin, localEuler.z, {localScale.x, localScale.y});
}

base::Rect RectTransform::Rect() const {
    Refresh();
    return rect;
}

std::array<base::Vec2, 4> RectTransform::WorldCorners() const {
    const base::Rect r = Rect();
    const base::Affine2& m = WorldMatrix();
    return {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMin(), r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
            m.Apply({r.xMax(), r.yMin()})};
}

bool RectTransform::ContainsWorldPoint(base::Vec2 world) const {
    // Testing in local space keeps the answer right for a rotated or scaled rectangle.
    return Rect().Contains(WorldMatrix().Inverse().Apply(world));
}

}  // namespace engine
