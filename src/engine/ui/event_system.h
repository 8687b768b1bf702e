#pragma once

#include <array>
#include <map>
#include <vector>

#include "base/math.h"
#include "engine/core/application.h"
#include "engine/ui/ui_system.h"

namespace engine {

/// What a pointer is doing, handed to the handlers it reaches. Positions are screen pixels with the
/// origin at the bottom left.
struct PointerEventData {
    int pointerId = 0;
    base::Vec2 position;
    base::Vec2 delta;
    base::Vec2 pressPosition;
    base::Vec2 scrollDelta;
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
    Ref<Object> pointerEnter;  // the object under the pointer
    Ref<Object> pointerPress;  // the object that took the press
    Ref<Object> pointerDrag;   // the object that takes the drag
    RaycastResult pointerCurrentRaycast;
    bool used = false;
    void Use() { used = true; }
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& event) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& event) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};
/// Told at the press, before the threshold decides whether a drag begins.
class IDragCandidateHandler {
public:
    virtual ~IDragCandidateHandler() = default;
    virtual void OnDragCandidate(PointerEventData& event) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& event) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& event) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& event) = 0;
};

/// Calls a handler interface on an object's live components.
namespace ui_events {
/// Calls every enabled component of the object that implements H; true when one did.
template <typename H, typename F>
bool Execute(Object* object, F&& call) {
    if (object == nullptr || object->IsDestroyed()) return false;
    // Gathered first, since a handler may add or remove components. An object rarely has more
    // than a few handlers, so they are kept on the stack: a drag sends one event a frame.
    constexpr std::size_t kOnStack = 8;
    std::array<H*, kOnStack> few{};
    std::size_t count = 0;
    std::vector<H*> many;
    for (const auto& c : object->Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        auto* h = dynamic_cast<H*>(c.get());
        if (h == nullptr) continue;
        if (count < kOnStack) few[count] = h;
        else many.push_back(h);
        ++count;
    }
    for (std::size_t i = 0; i < count; ++i) call(i < kOnStack ? *few[i] : *many[i - kOnStack]);
    return count > 0;
}
/// The nearest object at or above this one with an enabled H.
template <typename H>
Object* FindHandler(Object* object) {
    for (Object* o = object; o != nullptr; o = o->Parent()) {
        if (o->IsDestroyed() || !o->ActiveInHierarchy()) continue;
        for (const auto& c : o->Components()) {
            if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return o;
        }
    }
    return nullptr;
}
/// Sends to the nearest handler up the tree; returns the object that took it.
template <typename H, typename F>
Object* ExecuteHierarchy(Object* object, F&& call) {
    Object* target = FindHandler<H>(object);
    if (target != nullptr) Execute<H>(target, call);
    return target;
}
}  // namespace ui_events

/// Turns the device's pointer events into UI events: it finds what lies under each pointer among
/// what was drawn, then sends enter and exit, down, up, click, the drag events once a pointer
/// has moved past the drag threshold, and scrolls; each goes to the nearest handler up the tree.
/// Every finger is tracked on its own.
class EventSystem : public EngineSystem {
public:
    static constexpr int kDefaultDragThreshold = 10;

    /// The system of the running application; null when none is installed.
    static EventSystem* Current();

    /// Pixels a pointer must move before a drag begins.
    int PixelDragThreshold() const { return dragThreshold; }
    void SetPixelDragThreshold(int pixels) { dragThreshold = pixels; }
    /// The control that took the last press, if it can be selected.
    Object* CurrentSelected() const { return selected.Get(); }
    void SetSelected(Object* object);

    void OnInput(const std::vector<platform::InputEvent>& events) override;

private:
    void Down(PointerEventData& data);
    void Move(PointerEventData& data);
    void Up(PointerEventData& data);
    void Hover(PointerEventData& data, Object* over);
    RaycastResult Hit(base::Vec2 position) const;

    std::map<int, PointerEventData> pointers;
    Ref<Object> selected;
    int dragThreshold = kDefaultDragThreshold;
};

}  // namespace engine
