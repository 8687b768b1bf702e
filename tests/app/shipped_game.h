#pragma once

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app/desktop_host.h"
#include "desktop/sdl_window.h"
#include "engine/core/world.h"
#include "engine/ui/selectable.h"
#include "framework/contracts/currency_manager.h"
#include "framework/services/service_locator.h"
#include "game/play/game_manager.h"
#include "game/screens/screen_manager.h"
#include "tests/support/temp_files.h"
#include "tests/support/test_app.h"
#include "ui/popups/popups_manager.h"

namespace test {

/// The shipped game, headless, on a stepped clock over a data folder that outlives it: a second one
/// over the same folder is the game started again.
struct ShippedGame {
    SteppedClock clock;
    ScriptedInput input;
    std::unique_ptr<app::DesktopHost> host;

    explicit ShippedGame(const std::string& dataDir, int width = 540, int height = 960, const app::Settings& settings = {})
        : ShippedGame(WindowOptions(dataDir, width, height), settings) {}
    /// Started with options of its own, such as --developer or --offline; headless whatever they say.
    explicit ShippedGame(const app::Options& options, const app::Settings& settings = {}) {
        auto created = app::DesktopHost::Create(options, settings, true, &clock, &input);
        EXPECT_TRUE(created.host) << created.error;
        host = std::move(created.host);
    }
    ~ShippedGame() {
        if (!host) return;
        if (!host->App().QuitRequested()) {
            host->App().RequestQuit();
            Step(1);
        }
        host->App().Shutdown();
    }
    ShippedGame(const ShippedGame&) = delete;
    ShippedGame& operator=(const ShippedGame&) = delete;

    void Step(int frames) {
        for (int i = 0; i < frames && !host->App().QuitRequested(); ++i) {
            clock.Advance(1.0 / 60);
            host->App().Frame();
        }
    }
    void Pass(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
    /// A finger's tap at a point of the window, in pixels from its top left.
    void Tap(base::Vec2 at) {
        input.queued.push_back(platform::PointerEvent{platform::PointerEvent::Phase::Down, 0, at});
        Step(1);
        input.queued.push_back(platform::PointerEvent{platform::PointerEvent::Phase::Up, 0, at});
        Step(10);
    }

    Vexmoor::UI::IPopupsManager& Popups() { return *Vexmoor::ServiceLocator::Get<Vexmoor::UI::IPopupsManager>(); }
    /// Presses a button of the popup in front by its path inside the popup.
    void Press(const char* path) {
        auto* popup = Popups().GetCurrentPopup();
        ASSERT_NE(popup, nullptr);
        engine::Object* button = popup->GetObject().Find(path);
        ASSERT_NE(button, nullptr) << path;
        button->GetComponent<engine::Button>()->Press();
    }
    /// Waits for the consent popup of a first start and accepts it, as a new player does.
    void AcceptConsent() {
        for (int i = 0; i < 600 && !Popups().IsPopupShowing(Vexmoor::POPUP::GDPR); ++i) Step(1);
        ASSERT_TRUE(Popups().IsPopupShowing(Vexmoor::POPUP::GDPR));
        // A player reads it first: the popup has finished coming in.
        Step(60);
        Press("Panel/Dialog/Accept");
        Step(30);
    }
    void Shoot(const std::string& name) {
        const std::string shot = std::string(GLYPHWEAVE_BUILD_DIR) + "/" + name;
        EXPECT_TRUE(host->Window().Screenshot(shot)) << shot;
    }
    /// Red, green and blue of a pixel of the frame on screen, counted from the top left.
    std::array<int, 3> Rgb(int x, int y) {
        const auto image = host->Window().Capture();
        if (!image || x < 0 || y < 0 || x >= image->width || y >= image->height) return {-1, -1, -1};
        const auto* p = &image->rgba[static_cast<std::size_t>((y * image->width + x) * 4)];
        return {p[0], p[1], p[2]};
    }
    int Brightness(int x, int y) {
        const auto rgb = Rgb(x, y);
        return rgb[0] + rgb[1] + rgb[2];
    }

    /// The options of a window of that size over that data folder; a test adds what else it needs.
    static app::Options WindowOptions(const std::string& dataDir, int width, int height) {
        app::Options options;
        options.width = width;
        options.height = height;
        options.dataDir = dataDir;
        return options;
    }
};

/// The shipped game on its main screen with its dictionary loaded, the player's consent given when
/// the start asked for it: every record of the save has been read by then.
struct ReadyGame : ShippedGame {
    explicit ReadyGame(const std::string& dataDir) : ShippedGame(dataDir) {
        if (!Vexmoor::ServiceLocator::Get<Vexmoor::UI::IPopupsManager>(true)) Step(1);
        for (int i = 0; i < 300 && !Ready() && !Popups().IsPopupShowing(Vexmoor::POPUP::GDPR); ++i) Step(1);
        if (Popups().IsPopupShowing(Vexmoor::POPUP::GDPR)) AcceptConsent();
        for (int i = 0; i < 60 * 30 && !Ready(); ++i) Step(1);
        // The dictionary loads on a thread of its own, which a busy machine can hold back for more
        // frames than the game needs to reach its main screen.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!Ready() && std::chrono::steady_clock::now() < until) {
            std::this_thread::yield();
            Step(1);
        }
    }
    static Glyphweave::GameManager& Game() { return *Glyphweave::GameManager::Instance(); }
    static Vexmoor::Currency::ICurrencyManager& Wallet() {
        return *Vexmoor::ServiceLocator::Get<Vexmoor::Currency::ICurrencyManager>();
    }
    /// Starts a level and brings the board on screen, as the map's button does.
    void Play(std::int32_t number) {
        Game().StartLevel(number);
        Vexmoor::Words::ScreenManager::Instance()->Show(Vexmoor::SCREEN::game);
        Pass(0.5);
    }
    static bool Ready() {
        auto* screens = Vexmoor::Words::ScreenManager::Instance();
        Glyphweave::GameManager* game = Glyphweave::GameManager::Instance();
        return screens != nullptr && screens->CurrentScreenId() == "main" && game != nullptr && game->IsDictionaryLoaded();
    }
};

/// A first start as a new player makes it: over a fresh data folder, with the terms accepted.
struct NewPlayer {
    TempFiles data;
    ShippedGame game{data.PersistentDataPath()};

    NewPlayer() {
        if (game.host) game.AcceptConsent();
    }
};

}  // namespace test
