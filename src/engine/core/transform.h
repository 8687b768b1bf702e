#pragma once

#include <array>
#include <cstdint>

#include "base/math.h"
#include "engine/core/object.h"

namespace engine {

/// Where an object sits: position, rotation and scale relative to its parent. Every object has one,
/// as its first component. The world matrix is worked out only when read after a change.
class Transform : public Component {
public:
    base::Vec3 LocalPosition() const;
    void SetLocalPosition(base::Vec3 value);
    base::Vec3 LocalEulerAngles() const { return localEuler; }
    void SetLocalEulerAngles(base::Vec3 value);
    base::Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(base::Vec3 value);

    /// From this object's space to the root's (for UI, screen pixels once a canvas sets the root).
    const base::Affine2& WorldMatrix() const;
    base::Vec2 Position() const { return WorldMatrix().Apply({}); }
    /// Degrees about the axis out of the screen by which the object's x axis is turned on screen,
    /// from -180 to 180: read off the world matrix, so a parent's flip counts as it is drawn.
    float WorldAngle() const;
    void SetPosition(base::Vec2 world);
    base::Vec2 TransformPoint(base::Vec2 local) const { return WorldMatrix().Apply(local); }
    base::Vec2 InverseTransformPoint(base::Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }

    /// Changes each time the world matrix is worked out anew; drawing caches compare it.
    std::uint64_t WorldStamp() const {
        Refresh();
        return worldStamp;
    }

    static void Describe(TypeBuilder<Transform>& b);

protected:
    friend class Object;
    friend class World;
    /// Marks this and everything below it as needing new matrices.
    void MarkDirty(bool rectsToo = false);
    void Refresh() const;
    virtual void RefreshLocal() const;
    const base::Affine2& ParentMatrix() const;

    mutable base::Vec3 localPosition;  // follows from the anchors for a rectangle
    base::Vec3 localEuler;
    base::Vec3 localScale{1, 1, 1};
    mutable base::Affine2 localMatrix;
    mutable base::Affine2 worldMatrix;
    mutable std::uint64_t worldStamp = 0;
    mutable bool dirty = true;
};

/// A transform that is a rectangle placed by anchors in its parent's rectangle.
/// Units are canvas units, y upwards; `Rect()` is relative to the pivot.
class RectTransform : public Transform {
public:
    enum class Axis : std::uint8_t { Horizontal, Vertical };
    enum class Edge : std::uint8_t { Left, Right, Top, Bottom };

    base::Vec2 AnchorMin() const { return anchorMin; }
    base::Vec2 AnchorMax() const { return anchorMax; }
    base::Vec2 Pivot() const { return pivot; }
    base::Vec2 AnchoredPosition() const { return anchoredPosition; }
    base::Vec2 SizeDelta() const { return sizeDelta; }
    void SetAnchorMin(base::Vec2 value);
    void SetAnchorMax(base::Vec2 value);
    void SetAnchors(base::Vec2 min, base::Vec2 max);
    void SetPivot(base::Vec2 value);
    void SetAnchoredPosition(base::Vec2 value);
    void SetSizeDelta(base::Vec2 value);
    /// Offsets of the rectangle's corners from its anchors.
    base::Vec2 OffsetMin() const;
    base::Vec2 OffsetMax() const;
    void SetOffsetMin(base::Vec2 value);
    void SetOffsetMax(base::Vec2 value);

    /// Changes the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Anchors to one edge of the parent, at an inset from it, with a size: what layout groups do.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    base::Rect Rect() const;
    /// Corners in world space: bottom left, top left, top right, bottom right.
    std::array<base::Vec2, 4> WorldCorners() const;
    /// Whether a point in world space lies inside the rectangle.
    bool ContainsWorldPoint(base::Vec2 world) const;

    static void Describe(TypeBuilder<RectTransform>& b);

private:
    void RefreshLocal() const override;
    base::Rect ParentRect() const;

    base::Vec2 anchorMin{0.5f, 0.5f};
    base::Vec2 anchorMax{0.5f, 0.5f};
    base::Vec2 pivot{0.5f, 0.5f};
    base::Vec2 anchoredPosition;
    base::Vec2 sizeDelta{100, 100};
    mutable base::Rect rect;
};

}  // namespace engine
