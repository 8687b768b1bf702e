/*
 * Opens real SDL windows on the offscreen driver, so no display is needed, and tests them from
 * both ends. Drawing is checked by reading pixels back from a screenshot or a capture after the
 * frame has ended. Input is checked by pushing made-up SDL events into the queue, polling the
 * window once and sorting the result by type. SDL's queue is shared by the process, so input tests
 * first drain what opening the window put there. The window keeps state between polls, such as the
 * last mouse position and whether it is paused, and some expectations rest on earlier steps.
 */
#include "desktop/sdl_window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "temp_folder.h"

namespace desktop {
namespace {

using platform::InputEvent;
using platform::KeyEvent;
using platform::PointerEvent;

// Colours are packed with red in the lowest byte and alpha in the highest: 0xff00ffff is alpha
// 255, blue 0, green 255, red 255, which is yellow.
constexpr std::uint32_t kRed = 0xff0000ff, kYellow = 0xff00ffff, kWhite = 0xffffffff;

// The driver variable has to be set before the window is created, because SDL reads it when its
// video part starts. On failure the error text is reported and the caller may get a null window,
// which is why tests assert on it first.
std::unique_ptr<SdlWindow> OpenHeadless(int width, int height) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.headless = true;
    WindowResult result = SdlWindow::Create(options);
    EXPECT_TRUE(result.error.empty()) << result.error;
    return std::move(result.window);
}

/// A headless window with the events of its opening already taken, so that a test sees only its own.
std::unique_ptr<SdlWindow> OpenHeadlessQuiet(int width, int height) {
    auto window = OpenHeadless(width, height);
    if (!window) return window;
    std::vector<InputEvent> opening;
    window->PollEvents(opening);
    return window;
}

// Expects four bytes a pixel in the order red, green, blue, alpha, and coordinates inside the
// surface. Rows are found through `pitch`, as they may be padded.
std::array<int, 3> PixelOf(const SDL_Surface& surface, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
    const std::uint8_t* p = row + x * 4;
    return {p[0], p[1], p[2]};
}

// Allows each channel to be off by up to 3 of 255, which leaves room for rounding while drawing.
void ExpectNear(std::array<int, 3> seen, std::array<int, 3> wanted, const char* where) {
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(seen[c], wanted[c], 3) << where << " channel " << c;
}

TEST(SdlWindow, DrawsColouredTexturedAndClippedTrianglesThatTheScreenshotShows) {
    const auto window = OpenHeadless(200, 200);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->RendererName(), "opengl");
    EXPECT_EQ(window->Width(), 200);
    EXPECT_EQ(window->Height(), 200);
    // No frame has been drawn yet, so there is nothing to capture.
    EXPECT_FALSE(window->Capture().has_value());

    const std::vector<std::uint8_t> green(2 * 2 * 4, 0);
    std::vector<std::uint8_t> greenPixels = green;
    for (std::size_t i = 0; i < greenPixels.size(); i += 4) {
        greenPixels[i + 1] = 255;
        greenPixels[i + 3] = 255;
    }
    const platform::TextureId texture = window->CreateTexture(2, 2, greenPixels, false);
    ASSERT_NE(texture, 0u);

    window->BeginFrame(base::Color{0, 0, 1, 1});
    const platform::Vertex triangle[] = {{{50, 50}, kRed, {}}, {{150, 50}, kRed, {}}, {{100, 150}, kRed, {}}};
    const std::uint32_t one[] = {0, 1, 2};
    // Texture 0 draws in the plain vertex colours, and an empty clip means the whole window.
    window->DrawTriangles(0, triangle, one, {});
    const platform::Vertex quad[] = {{{150, 150}, kWhite, {0, 0}},
                                     {{190, 150}, kWhite, {1, 0}},
                                     {{190, 190}, kWhite, {1, 1}},
                                     {{150, 190}, kWhite, {0, 1}}};
    // The two triangles share the diagonal from corner 0 to corner 2 and together fill the quad.
    const std::uint32_t two[] = {0, 1, 2, 0, 2, 3};
    window->DrawTriangles(texture, quad, two, {});
    // The long edge runs from (400, 0) to (0, 400) and passes through (200, 200), so this triangle
    // covers the entire window. Only the clip of 20 by 20 keeps yellow to the corner.
    const platform::Vertex everywhere[] = {{{0, 0}, kYellow, {}}, {{400, 0}, kYellow, {}}, {{0, 400}, kYellow, {}}};
    window->DrawTriangles(0, everywhere, one, {0, 0, 20, 20});
    // Index 7 points past the three vertices. The call has no clip, yet it must leave the picture
    // as it was, which the pixel checks below rely on.
    const std::uint32_t outOfRange[] = {0, 1, 7};
    window->DrawTriangles(0, everywhere, outOfRange, {});
    window->EndFrame();

    testing::TempFolder temp;
    const std::string path = temp / "shot.png";
    ASSERT_TRUE(window->Screenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    // The loaded PNG may have another pixel layout, and `PixelOf` needs this one.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 200);
    // At y = 90 the triangle spans x from 70 to 130, so the point is well away from its edges.
    ExpectNear(PixelOf(*shot, 100, 90), {255, 0, 0}, "inside the triangle");
    ExpectNear(PixelOf(*shot, 170, 170), {0, 255, 0}, "inside the textured quad");
    ExpectNear(PixelOf(*shot, 10, 10), {255, 255, 0}, "inside the clip");
    // This point lies inside the big yellow triangle but beyond the clip's right edge at 20, so
    // the background still shows.
    ExpectNear(PixelOf(*shot, 30, 10), {0, 0, 255}, "outside the clip");
    ExpectNear(PixelOf(*shot, 100, 190), {0, 0, 255}, "under nothing");
    SDL_FreeSurface(shot);

    window->DestroyTexture(texture);
}

// Picks the events of one type and keeps their order. One poll can yield several types, as a mouse
// press gives both a pointer and a mouse event, so each is checked on its own.
template <typename T>
std::vector<T> Only(const std::vector<InputEvent>& events) {
    std::vector<T> picked;
    for (const InputEvent& event : events)
        if (const T* e = std::get_if<T>(&event))
            picked.push_back(*e);
    return picked;
}

// SDL copies the event into its queue, so a local is enough. A result of 1 means it was queued, 0
// that a filter dropped it.
void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

// Motion and button events use different members of the SDL event union, so the position has to go
// into the one that matches the type. `button` is ignored for motion.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.x = x;
        event.button.y = y;
        event.button.button = button;
    }
    return event;
}

// SDL gives finger positions as fractions of the window: (0.25, 1.0) in a window of 200 by 100 is
// the point (50, 100).
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    return event;
}

SDL_Event Window(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

TEST(SdlWindow, TurnsMouseFingersKeysAndSignalsIntoInput) {
    const auto window = OpenHeadlessQuiet(200, 100);
    ASSERT_TRUE(window);
    std::vector<InputEvent> events;

    using Phase = PointerEvent::Phase;
    Push(Mouse(SDL_MOUSEMOTION, 5, 5));  // no button held: not a pointer
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    // The left button is already down, so this press does not start a second pointer. The pointer
    // stays down until the last button is released at (16, 26).
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT));
    Push(Mouse(SDL_MOUSEMOTION, 15, 25));
    Push(Mouse(SDL_MOUSEBUTTONUP, 15, 25));
    Push(Mouse(SDL_MOUSEBUTTONUP, 16, 26, SDL_BUTTON_RIGHT));
    Push(Finger(SDL_FINGERDOWN, 700, 0.5f, 0.5f));
    Push(Finger(SDL_FINGERDOWN, 900, 0.25f, 1.0f));
    Push(Finger(SDL_FINGERUP, 700, 0.5f, 0.5f));
    Push(Finger(SDL_FINGERDOWN, 800, 0.0f, 0.0f));
    Push(Finger(SDL_FINGERMOTION, 555, 0.1f, 0.1f));  // never went down
    window->PollEvents(events);
    const auto pointers = Only<PointerEvent>(events);
    struct Expected {
        Phase phase;
        int id;
        float x, y;
    };
    // The mouse is pointer 0 and fingers take the lowest free number from 1. Finger 700 gets 1 and
    // 900 gets 2; once 700 lifts, 800 gets 1 again. The finger that never went down yields
    // nothing.
    const Expected expected[] = {{Phase::Down, 0, 10, 20}, {Phase::Move, 0, 15, 25}, {Phase::Up, 0, 16, 26},
                                 {Phase::Down, 1, 100, 50}, {Phase::Down, 2, 50, 100}, {Phase::Up, 1, 100, 50},
                                 {Phase::Down, 1, 0, 0}};
    ASSERT_EQ(pointers.size(), std::size(expected));
    for (std::size_t i = 0; i < pointers.size(); ++i) {
        EXPECT_EQ(pointers[i].phase, expected[i].phase) << i;
        EXPECT_EQ(pointers[i].pointerId, expected[i].id) << i;
        EXPECT_EQ(pointers[i].position, (base::Vec2{expected[i].x, expected[i].y})) << i;
    }
    // The mouse as a mouse: every move and each button, held or not.
    using Kind = platform::MouseEvent::Kind;
    const auto mice = Only<platform::MouseEvent>(events);
    // A move carries -1 for the button, the left button is 0 and the right one 1.
    const std::pair<Kind, int> told[] = {{Kind::Move, -1},      {Kind::ButtonDown, 0}, {Kind::ButtonDown, 1},
                                         {Kind::Move, -1},      {Kind::ButtonUp, 0},   {Kind::ButtonUp, 1}};
    ASSERT_EQ(mice.size(), std::size(told));
    for (std::size_t i = 0; i < mice.size(); ++i) {
        EXPECT_EQ(mice[i].kind, told[i].first) << i;
        EXPECT_EQ(mice[i].button, told[i].second) << i;
    }

    events.clear();
    // Escape and the system's back key are both reported as Back.
    Push(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Push(Key(SDL_KEYUP, SDLK_AC_BACK));
    Push(Key(SDL_KEYDOWN, SDLK_a));
    Push(Key(SDL_KEYDOWN, SDLK_q));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = -2;
    Push(wheel);
    // Losing the focus pauses. Being minimised while already paused adds no event, and the restore
    // resumes, so three window events give two pause events.
    Push(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    Push(Window(SDL_WINDOWEVENT_MINIMIZED));
    Push(Window(SDL_WINDOWEVENT_RESTORED));
    window->PollEvents(events);
    const auto keys = Only<KeyEvent>(events);
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_TRUE(keys[0].key == KeyEvent::Key::Back && keys[0].down);
    EXPECT_TRUE(keys[1].key == KeyEvent::Key::Back && !keys[1].down);
    EXPECT_TRUE(keys[2].key == KeyEvent::Key::A) << "the developer camera's keys are told apart";
    EXPECT_TRUE(keys[3].key == KeyEvent::Key::Other);
    const auto scrolls = Only<platform::ScrollEvent>(events);
    ASSERT_EQ(scrolls.size(), 1u);
    EXPECT_EQ(scrolls[0].delta, (base::Vec2{0, -2}));
    // The pushed wheel event carries no position. The window supplies the last one it saw, from
    // the right button's release in the previous poll.
    EXPECT_EQ(scrolls[0].position, (base::Vec2{16, 26}));
    const auto pauses = Only<platform::PauseEvent>(events);
    ASSERT_EQ(pauses.size(), 2u);
    EXPECT_TRUE(pauses[0].paused);
    EXPECT_FALSE(pauses[1].paused);
    EXPECT_TRUE(Only<platform::QuitEvent>(events).empty());

    events.clear();
    // By default this signal would end the process, so the test depends on the window having taken
    // over its handling. The next poll reports one quit, and the poll after that none.
    std::raise(SIGTERM);
    window->PollEvents(events);
    EXPECT_EQ(Only<platform::QuitEvent>(events).size(), 1u);
    events.clear();
    window->PollEvents(events);
    EXPECT_TRUE(Only<platform::QuitEvent>(events).empty());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    window->PollEvents(events);
    EXPECT_EQ(Only<platform::QuitEvent>(events).size(), 1u);
}

TEST(SdlWindow, DrawsAtItsNewSizeOnceResizedAndReportsTheChange) {
    const auto window = OpenHeadlessQuiet(200, 100);
    ASSERT_TRUE(window);
    std::vector<InputEvent> events;

    struct Size {
        int width, height;
    };
    // Larger each way, then smaller: a red square by the far corner lands where it was put.
    for (const Size size : {Size{300, 400}, Size{90, 160}}) {
        SCOPED_TRACE(size.width);
        // The new size must hold at once, before any events are polled, for the frame drawn right
        // after it.
        window->Resize(size.width, size.height);
        EXPECT_EQ(window->Width(), size.width);
        EXPECT_EQ(window->Height(), size.height);
        const float right = static_cast<float>(size.width), bottom = static_cast<float>(size.height);
        window->BeginFrame(base::Color{0, 0, 1, 1});
        const platform::Vertex square[] = {{{right - 20, bottom - 20}, kRed, {}},
                                           {{right, bottom - 20}, kRed, {}},
                                           {{right, bottom}, kRed, {}},
                                           {{right - 20, bottom}, kRed, {}}};
        const std::uint32_t two[] = {0, 1, 2, 0, 2, 3};
        window->DrawTriangles(0, square, two, {});
        window->EndFrame();
        const auto image = window->Capture();
        ASSERT_TRUE(image.has_value());
        ASSERT_EQ(image->width, size.width);
        ASSERT_EQ(image->height, size.height);
        const auto pixel = [&](int x, int y) {
            // Captured rows follow each other without padding, top row first. In the image 300
            // wide, pixel (5, 5) starts at byte (5 * 300 + 5) * 4 = 6020.
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width) +
                                    static_cast<std::size_t>(x)) * 4;
            return std::array<int, 3>{image->rgba[at], image->rgba[at + 1], image->rgba[at + 2]};
        };
        // At 300 by 400 the square covers x from 280 to 300 and y from 380 to 400. The points are
        // (290, 390) inside it, (270, 390) to its left and (290, 370) above. A picture still
        // scaled or offset for the old size would miss some of them.
        ExpectNear(pixel(size.width - 10, size.height - 10), {255, 0, 0}, "inside the square");
        ExpectNear(pixel(size.width - 30, size.height - 10), {0, 0, 255}, "left of the square");
        ExpectNear(pixel(size.width - 10, size.height - 30), {0, 0, 255}, "above the square");
        ExpectNear(pixel(5, 5), {0, 0, 255}, "the opposite corner");
    }
    window->PollEvents(events);
    const auto resized = Only<platform::ResizeEvent>(events);
    ASSERT_FALSE(resized.empty());
    // How many resize events arrive is left open; the last one has to carry the final size.
    EXPECT_EQ(resized.back().width, 90);
    EXPECT_EQ(resized.back().height, 160);
}

TEST(SdlWindow, ExplainsInOneLineWhyNoWindowOpens) {
    ::setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    // The driver name is put back right after this call, before any check, so that later tests do
    // not inherit the bad one.
    const WindowResult result = SdlWindow::Create({});
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    EXPECT_EQ(result.window, nullptr);
    EXPECT_TRUE(result.error.starts_with("No display: cannot open a window (SDL: ")) << result.error;
    EXPECT_EQ(result.error.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace desktop
