#pragma once

#include <cstdint>

#include "base/event.h"
#include "engine/ui/event_system.h"

namespace engine {

/// Moves a content rectangle inside a viewport by dragging and scrolling: free, held at the edges
/// (clamped) or pulled back by a spring (elastic); after a drag it glides on and slows down.
/// Positions are the content's anchored position; speeds are canvas units per real second.
class ScrollRect : public Component,
                   public IDragCandidateHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType : std::uint8_t { Unrestricted, Elastic, Clamped };

    RectTransform* Content() const { return content.Get(); }
    void SetContent(RectTransform* rect) { content = rect; }
    /// The viewport, or the scroll rectangle's own rectangle when none is set.
    RectTransform* Viewport() const;
    bool Horizontal() const { return horizontal; }
    bool Vertical() const { return vertical; }
    void SetAxes(bool horizontalOn, bool verticalOn) {
        horizontal = horizontalOn;
        vertical = verticalOn;
    }
    MovementType Movement() const { return movementType; }

    base::Vec2 Velocity() const { return velocity; }
    void SetVelocity(base::Vec2 value) { velocity = value; }
    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return dragging; }

    /// 0 to 1 along each axis: 0 shows the content's left or bottom edge, 1 its right or top edge.
    base::Vec2 NormalizedPosition();
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(value, 1); }

    /// Raised with the normalized position whenever the content moves.
    base::Event<base::Vec2> ValueChanged;

    void OnDragCandidate(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    void OnScroll(PointerEventData& event) override;
    void OnLateFrame() override;
    void OnDisabled() override;
    static void Describe(TypeBuilder<ScrollRect>& b);

private:
    struct Bounds {
        base::Vec2 min, max;
        base::Vec2 Size() const { return max - min; }
    };
    void UpdateBounds();
    base::Vec2 CalculateOffset(base::Vec2 delta) const;
    void SetContentPosition(base::Vec2 position);
    void SetNormalizedAxis(float value, int axis);

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true, vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // the share of speed left after one second
    float scrollSensitivity = 30;     // canvas units moved by one wheel step

    base::Vec2 velocity;
    bool dragging = false;
    base::Vec2 pointerStart;  // in the viewport's units
    base::Vec2 contentStart;
    base::Vec2 previousPosition;
    bool hasPrevious = false;
    Bounds viewBounds, contentBounds;
};

template <>
struct EnumTraits<ScrollRect::MovementType> {
    static std::span<const EnumEntry<ScrollRect::MovementType>> Entries();
};

}  // namespace engine
