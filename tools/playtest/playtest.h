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
    bool Wait(double seconds);
    bool Click(const std::string& name);
    void Tap(base::Vec2 pixelsFromTop);
    void Key(platform::KeyEvent::Key key);
    void Monkey(int count);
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
};

}  // namespace playtest
