/*
 * Turns the arrow keys into a steady acceleration by asking a replaceable predicate about each
 * arrow on every reading.
 */
#include "desktop/key_tilt.h"

#include <SDL2/SDL.h>

namespace desktop {
namespace {

constexpr float kTilt = 1.0F / 3.0F;  // of gravity

bool KeyboardHolds(KeyTilt::Arrow arrow) {
    // SDL owns this array and updates it as events are pumped, so it is never freed here.
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    if (keys == nullptr) return false;
    switch (arrow) {
    case KeyTilt::Arrow::Left: return keys[SDL_SCANCODE_LEFT] != 0;
    case KeyTilt::Arrow::Right: return keys[SDL_SCANCODE_RIGHT] != 0;
    case KeyTilt::Arrow::Up: return keys[SDL_SCANCODE_UP] != 0;
    case KeyTilt::Arrow::Down: return keys[SDL_SCANCODE_DOWN] != 0;
    }
    return false;
}

// Opposite arrows held together cancel out: 1/3 - 1/3 is 0, while minus alone gives about -0.33.
float Axis(bool minus, bool plus) { return (plus ? kTilt : 0.0F) - (minus ? kTilt : 0.0F); }

}  // namespace

KeyTilt::KeyTilt() : held(&KeyboardHolds) {}

base::Vec3 KeyTilt::Acceleration() {
    // Lying flat, a device feels gravity straight into the screen.
    return {Axis(held(Arrow::Left), held(Arrow::Right)), Axis(held(Arrow::Down), held(Arrow::Up)), -1};
}

}  // namespace desktop
