#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "base/math.h"

namespace platform {

/// A finger or the mouse; the mouse is pointer 0 and only counts while its button is held.
struct PointerEvent {
    enum class Phase : std::uint8_t { Down, Move, Up, Cancel };
    Phase phase;
    int pointerId;
    base::Vec2 position;  // pixels from the top left
};

struct KeyEvent {
    /// The keys the game and its developer tools tell apart; every other key is Other.
    enum class Key : std::uint8_t { Back, Other, Backspace, W, A, S, D, F, LeftShift, LeftAlt };
    Key key;
    bool down;
};

/// A letter the player typed, as the keyboard composed it.
struct TextEvent {
    char32_t letter;
};

/// The mouse as a mouse: every move, and each of its buttons (0 left, 1 right, 2 middle), whether
/// or not a button is held. Pointer events tell the same presses to the UI as pointer 0.
struct MouseEvent {
    enum class Kind : std::uint8_t { Move, ButtonDown, ButtonUp };
    Kind kind;
    int button;
    base::Vec2 position;  // pixels from the top left
};

struct ScrollEvent {
    base::Vec2 position;
    base::Vec2 delta;  // wheel steps
};

struct ResizeEvent {
    int width, height;
};

/// The application went to the background (true) or came back (false).
struct PauseEvent {
    bool paused;
};

struct QuitEvent {};

using InputEvent =
    std::variant<PointerEvent, KeyEvent, TextEvent, ScrollEvent, ResizeEvent, PauseEvent, QuitEvent, MouseEvent>;

class IInput {
public:
    virtual ~IInput() = default;
    /// Appends what happened since the last call, in order.
    virtual void PollEvents(std::vector<InputEvent>& out) = 0;
};

}  // namespace platform
