/*
 * Turns the frame's input events into state that game code can poll through static calls. OnInput
 * empties what belongs to one frame, then folds the events in order into the state that lasts:
 * held keys, held buttons and the mouse's position. The static readers look the system up on each
 * call and answer false or zero when there is no application or no such system.
 */
#include "engine/input/keyboard_mouse.h"

namespace engine {

const KeyboardMouse* KeyboardMouse::Find() {
    return Application::Exists() ? Application::Current().FindSystem<KeyboardMouse>() : nullptr;
}

bool KeyboardMouse::KeyHeld(Key key) {
    const auto* s = Find();
    // The remainder keeps the index inside the array. Key values 16 apart would share a slot, so
    // kKeys has to stay above the highest key value.
    return s != nullptr && s->held[static_cast<std::size_t>(key) % kKeys];
}
bool KeyboardMouse::KeyWentDown(Key key) {
    const auto* s = Find();
    return s != nullptr && s->wentDown[static_cast<std::size_t>(key) % kKeys];
}
bool KeyboardMouse::ButtonHeld(int button) {
    const auto* s = Find();
    return s != nullptr && button >= 0 && button < 3 && s->buttons[static_cast<std::size_t>(button)];
}
bool KeyboardMouse::ButtonWentDown(int button) {
    const auto* s = Find();
    return s != nullptr && button >= 0 && button < 3 && s->buttonsDown[static_cast<std::size_t>(button)];
}
base::Vec2 KeyboardMouse::MousePosition() {
    const auto* s = Find();
    return s != nullptr ? s->position : base::Vec2{};
}
base::Vec2 KeyboardMouse::MouseDelta() {
    const auto* s = Find();
    return s != nullptr ? s->delta : base::Vec2{};
}
float KeyboardMouse::Wheel() {
    const auto* s = Find();
    return s != nullptr ? s->wheel : 0.0F;
}

void KeyboardMouse::OnInput(const std::vector<platform::InputEvent>& events) {
    // Cleared even when no event came, or last frame's presses and moves would be read again.
    wentDown.fill(false);
    buttonsDown.fill(false);
    delta = {};
    wheel = 0;
    const float height = static_cast<float>(Application::Current().ScreenHeight());
    for (const auto& event : events) {
        if (const auto* key = std::get_if<platform::KeyEvent>(&event)) {
            const std::size_t k = static_cast<std::size_t>(key->key) % kKeys;
            // A repeated down event of a key already held is no new press. A tap that starts and
            // ends within one batch leaves wentDown true and held false.
            if (key->down && !held[k]) wentDown[k] = true;
            held[k] = key->down;
        } else if (const auto* mouse = std::get_if<platform::MouseEvent>(&event)) {
            // Events count y from the top, readers from the bottom: at height 1080, an event at y
            // 100 becomes 980.
            const base::Vec2 at{mouse->position.x, height - mouse->position.y};
            // The first position seen is where the mouse starts, not a move.
            if (seen) delta += at - position;
            position = at;
            seen = true;
            // A move without a button ends here, its position already taken in.
            if (mouse->button < 0 || mouse->button > 2) continue;
            const auto b = static_cast<std::size_t>(mouse->button);
            if (mouse->kind == platform::MouseEvent::Kind::ButtonDown) {
                buttonsDown[b] = !buttons[b];
                buttons[b] = true;
            } else if (mouse->kind == platform::MouseEvent::Kind::ButtonUp) {
                buttons[b] = false;
            }
        } else if (const auto* scroll = std::get_if<platform::ScrollEvent>(&event)) {
            wheel += scroll->delta.y;
        }
    }
}

}  // namespace engine
