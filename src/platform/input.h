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
    enum class Key : std::uint8_t { Back, Other, Backspace };
    Key key;
    bool down;
};

/// A letter the player typed, as the keyboard composed it.
struct TextEvent {
    char32_t letter;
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

using InputEvent = std::variant<PointerEvent, KeyEvent, TextEvent, ScrollEvent, ResizeEvent, PauseEvent, QuitEvent>;

class IInput {
public:
    virtual ~IInput() = default;
    /// Appends what happened since the last call, in order.
    virtual void PollEvents(std::vector<InputEvent>& out) = 0;
};

}  // namespace platform
