/*
 * Turns raw pointer and scroll input into calls on the handlers of the objects under the pointer.
 * OnInput keeps one record per pointer id, and Down, Move and Up carry the press, drag and hover
 * state through it until the pointer ends. Each of the three casts a ray first and updates the
 * hover; Down picks the press and drag targets, Move decides when a press becomes a drag, and Up
 * settles click and end of drag. Targets are held as references and fetched again where a handler
 * may have run in between.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/physics/physics_raycaster.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

/// The objects from this one up to the root.
std::vector<Object*> Chain(Object* object) {
    std::vector<Object*> chain;
    // Nearest object first; a null object gives an empty chain, which Hover relies on for a
    // pointer over nothing.
    for (Object* o = object; o != nullptr; o = o->Parent()) chain.push_back(o);
    return chain;
}

}  // namespace

EventSystem* EventSystem::Current() {
    return Application::Exists() ? Application::Current().FindSystem<EventSystem>() : nullptr;
}

void EventSystem::SetSelected(Object* object) { selected = object; }

RaycastResult EventSystem::Hit(base::Vec2 position) const {
    const UiSystem* ui = UiSystem::Find();
    const RaycastResult onScreen = ui ? ui->Raycast(position) : RaycastResult{};
    // The interface lies in front of the world.
    return onScreen.object != nullptr ? onScreen : PhysicsRaycaster::RaycastAll(position);
}

void EventSystem::OnInput(const std::vector<platform::InputEvent>& events) {
    const float height = static_cast<float>(Application::Current().ScreenHeight());
    for (const auto& event : events) {
        if (const auto* pointer = std::get_if<platform::PointerEvent>(&event)) {
            // Input counts y from the top and the interface from the bottom: on a screen 1920
            // high, 100 becomes 1820.
            const base::Vec2 position{pointer->position.x, height - pointer->position.y};
            // The first event with an id creates its record; later ones find the state that Down
            // left there.
            PointerEventData& data = pointers[pointer->pointerId];
            data.pointerId = pointer->pointerId;
            data.delta = position - data.position;
            data.position = position;
            data.used = false;
            switch (pointer->phase) {
                case platform::PointerEvent::Phase::Down:
                    // A new press has no earlier position to measure from, so the jump computed
                    // above is discarded.
                    data.delta = {};
                    Down(data);
                    break;
                case platform::PointerEvent::Phase::Move: Move(data); break;
                case platform::PointerEvent::Phase::Up:
                case platform::PointerEvent::Phase::Cancel:
                    Up(data);
                    // Erased after Up has sent its events, so a later touch with the same id
                    // starts with a fresh record.
                    pointers.erase(pointer->pointerId);
                    break;
            }
        } else if (const auto* scroll = std::get_if<platform::ScrollEvent>(&event)) {
            // Scrolling uses a temporary record with id -1 and leaves the state of any pressed
            // pointer alone.
            PointerEventData data;
            data.pointerId = -1;
            data.position = {scroll->position.x, height - scroll->position.y};
            data.scrollDelta = scroll->delta;
            data.pointerCurrentRaycast = Hit(data.position);
            ui_events::ExecuteHierarchy<IScrollHandler>(data.pointerCurrentRaycast.object,
                                                        [&](IScrollHandler& h) { h.OnScroll(data); });
        }
    }
}

// Moving from button A to button B in the same panel sends an exit to A and an enter to B; the
// panel and everything above it hear nothing.
void EventSystem::Hover(PointerEventData& data, Object* over) {
    Object* previous = data.pointerEnter.Get();
    if (previous == over) return;
    const std::vector<Object*> oldChain = Chain(previous), newChain = Chain(over);
    // Objects above both keep the pointer; the others hear that it left or came.
    for (Object* o : oldChain) {
        // Once one ancestor is shared, all those above it are too, so the walk can stop.
        if (std::find(newChain.begin(), newChain.end(), o) != newChain.end()) break;
        ui_events::Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    // Set between the two passes, so exit handlers still see the old object and enter handlers the
    // new one.
    data.pointerEnter = over;
    for (Object* o : newChain) {
        if (std::find(oldChain.begin(), oldChain.end(), o) != oldChain.end()) break;
        ui_events::Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
}

void EventSystem::Down(PointerEventData& data) {
    data.pressPosition = data.position;
    data.dragging = false;
    data.eligibleForClick = true;
    data.pointerCurrentRaycast = Hit(data.position);
    Object* hit = data.pointerCurrentRaycast.object;
    Hover(data, hit);
    // Offered to the hit object and then up its parents; the one that takes it becomes the press
    // target.
    Object* press = ui_events::ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // Something that only clicks still takes the press.
    if (press == nullptr) press = ui_events::FindHandler<IPointerClickHandler>(hit);
    data.pointerPress = press;
    // Pressing where nothing takes the press clears the selection.
    SetSelected(press);
    Object* drag = ui_events::FindHandler<IDragHandler>(hit);
    data.pointerDrag = drag;
    // The drag target hears of the press at once, before any movement, whereas OnBeginDrag waits
    // for the threshold.
    ui_events::Execute<IDragCandidateHandler>(
        drag, [&](IDragCandidateHandler& h) { h.OnDragCandidate(data); });
}

void EventSystem::Move(PointerEventData& data) {
    data.pointerCurrentRaycast = Hit(data.position);
    Hover(data, data.pointerCurrentRaycast.object);
    Object* drag = data.pointerDrag.Get();
    if (drag == nullptr) return;
    if (!data.dragging) {
        const float distance = base::Vec2::Distance(data.position, data.pressPosition);
        // Small jitters do not start a drag. With a threshold of 10, a move of 6 by 8 is exactly
        // 10 away and does. The distance is taken from the press position, so slow movement adds
        // up.
        if (distance < static_cast<float>(dragThreshold)) return;
        ui_events::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // Set after OnBeginDrag, so the threshold is tested once per drag and later moves go
        // straight to OnDrag.
        data.dragging = true;
        // A drag taken by something else (a list under a button) is not a press of that button.
        Object* press = data.pointerPress.Get();
        // If the press and drag targets are the same object, it keeps its press and can still be
        // clicked on release.
        if (press != nullptr && press != drag) {
            ui_events::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.pointerPress = nullptr;
            data.eligibleForClick = false;
        }
    }
    // Fetched again because OnBeginDrag or OnPointerUp may have destroyed or cleared the target.
    if (Object* target = data.pointerDrag.Get()) {
        ui_events::Execute<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

void EventSystem::Up(PointerEventData& data) {
    data.pointerCurrentRaycast = Hit(data.position);
    Object* hit = data.pointerCurrentRaycast.object;
    Object* press = data.pointerPress.Get();
    // The pressed object hears of the release even when the pointer is now elsewhere, so it can
    // leave its pressed look.
    if (press != nullptr) ui_events::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    Object* clickTarget = ui_events::FindHandler<IPointerClickHandler>(hit);
    // A click needs the press and the release to resolve to the same object. If a child without a
    // click handler took the press inside a button, the release finds the button, the two differ
    // and no click is sent.
    if (press != nullptr && data.eligibleForClick && clickTarget == press) {
        ++data.clickCount;
        ui_events::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    // A drag target that did not pass the threshold gets no OnEndDrag, which keeps begin and end
    // paired.
    if (data.dragging) {
        if (Object* drag = data.pointerDrag.Get()) {
            ui_events::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        }
    }
    data.dragging = false;
    data.pointerPress = nullptr;
    data.pointerDrag = nullptr;
    // A finger that lifts leaves whatever it was over.
    Hover(data, nullptr);
}

}  // namespace engine
