#pragma once

#include <array>
#include <vector>

#include "base/math.h"
#include "engine/core/application.h"

namespace engine {

using Key = platform::KeyEvent::Key;

/// The keyboard's and the mouse's state this frame, for code that asks rather than listens, such
/// as the developer camera. Positions are screen pixels with the origin at the bottom left.
class KeyboardMouse : public EngineSystem {
public:
    static constexpr int kLeft = 0, kRight = 1, kMiddle = 2;

    /// Reads as nothing held when the application has no such system.
    static bool KeyHeld(Key key);
    static bool KeyWentDown(Key key);
    static bool ButtonHeld(int button);
    static bool ButtonWentDown(int button);
    static base::Vec2 MousePosition();
    /// Pixels the mouse moved this frame.
    static base::Vec2 MouseDelta();
    /// Wheel steps this frame, upwards positive.
    static float Wheel();

    void OnInput(const std::vector<platform::InputEvent>& events) override;

private:
    static const KeyboardMouse* Find();
    static constexpr std::size_t kKeys = 16;

    std::array<bool, kKeys> held{};
    std::array<bool, kKeys> wentDown{};
    std::array<bool, 3> buttons{};
    std::array<bool, 3> buttonsDown{};
    base::Vec2 position;
    base::Vec2 delta;
    float wheel = 0;
    bool seen = false;
};

}  // namespace engine
