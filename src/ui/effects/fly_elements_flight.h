#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/math.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace Vexmoor::Effects::FlyUIElements {

namespace Messages {
/// Told on the landing object each time a flying element arrives there.
class IElementsFlyCompleteMessage {
public:
    virtual ~IElementsFlyCompleteMessage() = default;
    /// `current` counts from 1 up to `total`.
    virtual void ElementFlyComplete(std::int32_t current, std::int32_t total) = 0;
};
}  // namespace Messages

/// One flying element and the point it scattered to (used by the circle flights).
struct TweenElementData {
    engine::Ref<engine::Transform> Element;
    base::Vec3 startPos;
};

/// What one burst needs to know, read when it starts: positions are not followed afterwards.
struct FlightSetup {
    engine::Transform* startTarget = nullptr;
    engine::Transform* endTarget = nullptr;
    engine::Object* flyElementTemplate = nullptr;
    float duration = 0;  // seconds of one element's flight
    float elementInsertTimeMultipler = 0;  // seconds over which the starts are spread
    engine::Ease flyEasing = engine::Ease::Linear;
};

/// The scatter around the start that the circle flights begin with, and how their paths bend.
struct CircleShape {
    float radius = 100;
    float radiusShiftX = 0, radiusShiftY = 0;
    bool flyCurved = false;
    float horizontalRange = 0, verticalRange = 0;
};

/// The flight that every fly effect shares: it makes and pools the elements under the canvas
/// rectangle, builds the main sequence of a burst, and tells the landing object and the listeners
/// as elements start and land. The effect component owns it; every callback it leaves with the
/// tweening library checks that the effect still lives, so an effect destroyed in flight is never
/// reached again.
class FlyElementsFlight {
public:
    /// The id of every burst's main sequence, of every fly effect.
    static constexpr const char* FlyTweenId = "flyelements_main";
    /// The cap on elements when the settings give none.
    static constexpr std::int32_t MaxFlyElements = 50;

    base::Event<std::int32_t, std::int32_t> OnElementFlyComplete;  // index from 0, total
    base::Event<> OnFlyTweenComplete;
    base::Event<std::int32_t, std::int32_t> OnFlyElementStart;  // index from 0, total

    /// Takes the canvas rectangle of the owner's object; the owner outlives the flight's callbacks.
    void Attach(engine::Component& owner, bool pooling);
    void SetPooling(bool value);

    /// Marks a flight running unless one runs and `force` is clear; true when the burst may start.
    bool TryBegin(bool force);
    bool IsFlying() const { return _startFly; }

    /// Straight to the end. `scaleTo` above 0 also grows each element to it and back on the way.
    void FlyStraight(const FlightSetup& setup, std::int32_t count, bool raiseStart, float scaleTo = 0);
    /// Along one quadratic curve whose control point is (end − start) ÷ 2 plus the offset.
    void FlyCurved(const FlightSetup& setup, std::int32_t count, base::Vec2 controlOffset);
    /// Scatters around the start, then flies the elements to the end in a shuffled order.
    void FlyFromCircle(const FlightSetup& setup, std::int32_t count, const CircleShape& shape);

    /// Destroys every child of the owner's object but the template, empties the pool and kills
    /// every burst of every fly effect where it stands.
    void ClearAll(const engine::Object* keep);

    /// A target's position in the canvas rectangle's space, depth 0.
    base::Vec3 GetLocalPosition(const engine::Transform& target) const;
    std::size_t PooledCount() const { return _poolElements.size(); }
    const std::vector<TweenElementData>& TempElements() const { return _tempTweenElements; }

private:
    engine::Transform* GetOrCreateFlyElement(engine::Object* templ);
    void GetTweenElementsList(engine::Object* templ, std::int32_t count);
    engine::Sequence CreateMainSequnce();
    static engine::Sequence CreateInternalSequence();
    void ElementFlyStart(std::int32_t index, std::int32_t total);
    void ElementFlyComplete(const engine::Ref<engine::Transform>& element, const engine::Ref<engine::Transform>& end,
                            std::int32_t index, std::int32_t total);
    void AddToPool(engine::Transform* element);
    /// Wraps a callback so that it does nothing once the owner is gone.
    template <typename F>
    auto Guarded(F&& callback);

    engine::Ref<engine::Component> _owner;
    engine::Ref<engine::RectTransform> _canvasRectTransform;
    std::vector<TweenElementData> _tempTweenElements;
    std::vector<engine::Ref<engine::Transform>> _poolElements;  // last in, first out
    bool _pooling = true;
    bool _startFly = false;
};

using ElementHandler = std::function<void(std::int32_t, std::int32_t)>;
using ListenerKey = base::Event<>::Key;

/// The listeners that game code may add to a fly effect of either kind: each element's start and
/// landing (its number from 1, and the burst's count), and the end of a whole burst.
class IFlyElementsListeners {
public:
    virtual ~IFlyElementsListeners() = default;
    virtual ListenerKey AddOnElementFlyComplete(const base::Lifetime& owner, ElementHandler handler) = 0;
    virtual void RemoveOnElementFlyComplete(ListenerKey key) = 0;
    virtual ListenerKey AddOnFlyTweenComplete(const base::Lifetime& owner, std::function<void()> handler) = 0;
    virtual void RemoveOnFlyTweenComplete(ListenerKey key) = 0;
    virtual ListenerKey AddOnFlyElementStart(const base::Lifetime& owner, ElementHandler handler) = 0;
    virtual void RemoveOnFlyElementStart(ListenerKey key) = 0;
};

/// Those listeners, kept by the effect's flight: the part that both kinds of fly effect share.
class FlightListeners : public virtual IFlyElementsListeners {
public:
    ListenerKey AddOnElementFlyComplete(const base::Lifetime& owner, ElementHandler handler) override;
    void RemoveOnElementFlyComplete(ListenerKey key) override;
    ListenerKey AddOnFlyTweenComplete(const base::Lifetime& owner, std::function<void()> handler) override;
    void RemoveOnFlyTweenComplete(ListenerKey key) override;
    ListenerKey AddOnFlyElementStart(const base::Lifetime& owner, ElementHandler handler) override;
    void RemoveOnFlyElementStart(ListenerKey key) override;

protected:
    FlyElementsFlight flight;
};

}  // namespace Vexmoor::Effects::FlyUIElements
