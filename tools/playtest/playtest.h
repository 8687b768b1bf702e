#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop_host.h"
#include "base/json.h"
#include "base/random.h"
#include "tests/support/test_app.h"

namespace playtest {

/// Runs the shipped game with no window on a stepped clock, and acts on it only as a player can:
/// through pointer events and keys.
class Playthrough {
public:
    /// A renderer given here takes the draw lists in place of the hidden window; screenshots then
    /// show nothing.
    Playthrough(app::Options options, app::Settings settings, platform::IRenderer* renderer = nullptr);
    ~Playthrough();

    /// The one line that says why the game did not start; empty when it did.
    const std::string& StartError() const { return startError; }
    /// The game did not start because another copy plays in the data folder.
    bool AlreadyRunning() const { return alreadyRunning; }
    /// Runs one script command; false (with a line on stderr) when it failed.
    bool Run(const std::string& line);
    /// Quits the game as a player would.
    void Finish();
    /// Errors the game logged, less those it logs by design.
    int LoggedErrors() const;
    /// SIGINT or SIGTERM once one has arrived, else 0: commands then stop, and what is left is to
    /// Finish.
    static int StopSignal();
    static bool Stopped() { return StopSignal() != 0; }

    /// What one frame cost: real seconds up to its draw list, and the draw calls of that list.
    struct FrameRecord {
        double cost = 0;
        std::size_t drawCalls = 0;
    };
    /// From now on every frame is kept in RecordedFrames(), or from now on none is.
    void RecordFrames(bool on) { recording = on; }
    const std::vector<FrameRecord>& RecordedFrames() const { return recorded; }

private:
    bool Start();
    void Frames(int count);
    /// One frame of the stepped clock.
    void Step();
    bool Wait(double seconds);
    bool Click(const std::string& name);
    void Tap(base::Vec2 pixelsFromTop);
    void Key(platform::KeyEvent::Key key);
    /// Random inputs of a restless player; false at the first balance below zero or a game that
    /// cannot start again.
    bool Monkey(int count);
    /// One random input; says what it was, for the developer's log of a run played again.
    std::string MonkeyInput();
    std::string MonkeyTap();
    std::string MonkeyWheelDrag();
    std::string MonkeyDrag();
    std::string MonkeyResize();
    std::string MonkeyClockJump();
    std::string MonkeyNetwork();
    /// The first balance below zero as "Coins -3", or empty.
    std::string NegativeBalance();
    void Drag(const std::vector<base::Vec2>& points);
    bool Spell(const std::string& word);
    bool Solve();
    bool Play(int levels);
    /// One step of a player who wants to go on playing: answers or closes a popup, opens the next
    /// level, or solves the board. False when nothing can be done.
    bool PlayStep();
    base::Json State();
    bool Fail(const std::string& message);

    app::Options options;
    app::Settings settings;
    platform::IRenderer* renderer = nullptr;
    test::SteppedClock clock;
    test::ScriptedInput input;
    test::CapturedLog log{base::LogLevel::Error};
    std::unique_ptr<app::DesktopHost> host;
    std::string startError;
    bool alreadyRunning = false;
    base::Random random;
    std::string temporaryData;
    bool recording = false;
    std::vector<FrameRecord> recorded;
    /// Once the network has gone, the store failing to start or to charge is expected.
    bool beenOffline = false;
    /// Monkey inputs run so far, counted across commands, so that a failure names the one to look at.
    std::int64_t monkeyInputs = 0;
};

}  // namespace playtest
