/*
 * Wires a stepped clock and fake devices into an engine application and drives it frame by frame,
 * keeping the log lines for checks. Step is the one place that advances time and runs frames;
 * StepSeconds and Tap build on it. The platform struct points at members of TestApp, so the
 * application has to be destroyed before them.
 */
#include "tests/support/test_app.h"

#include <cmath>

#include "engine/register_types.h"

namespace test {

// The sink is the last member, so the mutex and the list exist before the first line arrives and
// outlast the sink.
CapturedLog::CapturedLog(base::LogLevel keepFrom)
    : sink([this, keepFrom](base::LogLevel level, std::string_view text) {
          if (level < keepFrom) return;
          const std::lock_guard lock(mutex);
          lines.emplace_back(level, std::string(text));
      }) {}

std::vector<std::string> CapturedLog::Lines(base::LogLevel atLeast) const {
    const std::lock_guard lock(mutex);
    std::vector<std::string> out;
    for (const auto& [level, text] : lines) {
        if (level >= atLeast) out.push_back(text);
    }
    return out;
}

bool CapturedLog::Contains(const std::string& text) const {
    const std::lock_guard lock(mutex);
    for (const auto& entry : lines) {
        if (entry.second.find(text) != std::string::npos) return true;
    }
    return false;
}

int CapturedLog::Count(base::LogLevel level) const {
    const std::lock_guard lock(mutex);
    int n = 0;
    for (const auto& entry : lines) n += entry.first == level ? 1 : 0;
    return n;
}

void CapturedLog::Clear() {
    const std::lock_guard lock(mutex);
    lines.clear();
}

namespace {
TestAppOptions WithEngine(bool engine) {
    TestAppOptions options;
    options.engine = engine;
    return options;
}
}  // namespace

TestApp::TestApp(bool engine) : TestApp(WithEngine(engine)) {}

TestApp::TestApp(const TestAppOptions& options) {
    // Copied before the application is built, so it starts with the earlier run's data in place.
    if (options.filesFrom != nullptr) files.CopyFrom(*options.filesFrom);
    if (options.wrapFiles) wrappedFiles = options.wrapFiles(files);
    platform.clock = &clock;
    platform.renderer = &renderer;
    platform.input = &input;
    platform.files = wrappedFiles ? wrappedFiles.get() : &files;
    platform.device = &device;
    platform.http = options.http;
    // Runs after the defaults are set, so it can replace any of them, and before the application
    // sees the platform.
    if (options.configure) options.configure(platform);
    app = std::make_unique<engine::Application>(platform);
    if (options.engine) {
        engine::RegisterEngineTypes(app->Types());
        engine::InstallEngineSystems(*app, {files.AssetPath()});
    }
}

// After Quit the pointer is already empty and this does nothing.
TestApp::~TestApp() { app.reset(); }

void TestApp::Quit() { app.reset(); }

void TestApp::Step(int frames, double frameSeconds) {
    for (int i = 0; i < frames; ++i) {
        // Time moves first, so the frame already sees the new clock.
        clock.Advance(frameSeconds);
        app->Frame();
    }
}

// Rounds to the nearest whole frame: 0.51 s is 30.6, so 31 frames; 0.005 s is 0.3, so none.
void TestApp::StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds * 60.0))); }

// Polling hands over the whole queue at once, so press and release are queued a frame apart. A tap
// therefore costs two frames.
void TestApp::Tap(base::Vec2 at) {
    input.queued.push_back(platform::PointerEvent{platform::PointerEvent::Phase::Down, 0, at});
    Step();
    input.queued.push_back(platform::PointerEvent{platform::PointerEvent::Phase::Up, 0, at});
    Step();
}

}  // namespace test
