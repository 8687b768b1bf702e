#pragma once

#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/log.h"
#include "engine/core/application.h"
#include "platform/platform.h"
#include "tests/support/fake_device.h"
#include "tests/support/temp_files.h"

namespace test {

/// A clock that moves only when told to.
class SteppedClock : public platform::IClock {
public:
    double seconds = 0;
    std::int64_t wallMillis = 1798761600000;  // 2027-01-01 00:00 UTC
    int offsetMinutes = 0;
    std::uint64_t seed = 12345;

    double MonotonicSeconds() override { return seconds; }
    std::int64_t WallClockMillis() override { return wallMillis; }
    int UtcOffsetMinutes(std::int64_t) override { return offsetMinutes; }
    std::uint64_t RandomSeed() override { return seed; }
    void Advance(double s) {
        seconds += s;
        // The wall clock keeps the fraction of a millisecond, so it never falls behind the steps.
        wallCarry += s * 1000.0;
        const double whole = std::floor(wallCarry);
        wallMillis += static_cast<std::int64_t>(whole);
        wallCarry -= whole;
    }

private:
    double wallCarry = 0;
};

/// Remembers what was drawn in the last frame.
class RecordingRenderer : public platform::IRenderer {
public:
    struct Draw {
        platform::TextureId texture;
        std::vector<platform::Vertex> vertices;
        std::vector<std::uint32_t> indices;
        platform::ClipRect clip;
    };
    int width = 1080, height = 1920;
    std::vector<Draw> draws;
    int framesDrawn = 0;
    std::uint32_t nextTexture = 1;

    platform::TextureId CreateTexture(int, int, std::span<const std::uint8_t>, bool) override { return nextTexture++; }
    void UpdateTexture(platform::TextureId, int, int, int, int, std::span<const std::uint8_t>) override {}
    void DestroyTexture(platform::TextureId) override {}
    void BeginFrame(base::Color) override { draws.clear(); }
    void DrawTriangles(platform::TextureId texture, std::span<const platform::Vertex> vertices,
                       std::span<const std::uint32_t> indices, platform::ClipRect clip) override {
        draws.push_back({texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}, clip});
    }
    void EndFrame() override { ++framesDrawn; }
    int Width() const override { return width; }
    int Height() const override { return height; }
};

/// Input events queued by the test, handed to the engine at the next frame.
class ScriptedInput : public platform::IInput {
public:
    std::vector<platform::InputEvent> queued;
    void PollEvents(std::vector<platform::InputEvent>& out) override {
        out.insert(out.end(), queued.begin(), queued.end());
        queued.clear();
    }
};

/// The log lines written while it lives.
class CapturedLog {
public:
    /// Keeps the lines of `keepFrom` and above; a long run that reads only its errors keeps no more.
    explicit CapturedLog(base::LogLevel keepFrom = base::LogLevel::Debug);
    std::vector<std::string> Lines(base::LogLevel atLeast = base::LogLevel::Debug) const;
    bool Contains(const std::string& text) const;
    int Count(base::LogLevel level) const;
    void Clear();

private:
    mutable std::mutex mutex;
    std::vector<std::pair<base::LogLevel, std::string>> lines;
    base::ScopedLogSink sink;
};

struct TestAppOptions {
    /// The engine's types are registered and its systems installed over the temporary asset folder.
    bool engine = true;
    /// Starts over the files of an earlier run, which are copied in first: a game started again.
    const TempFiles* filesFrom = nullptr;
    /// Puts a file system between the application and `files`, such as a double that fails on purpose.
    std::function<std::unique_ptr<platform::IFileSystem>(TempFiles&)> wrapFiles;
    /// The HTTP client the application sends through; none answers every request with status 0.
    platform::IHttpClient* http = nullptr;
    /// Sets more of the platform (outside services, the editor flag) before the application starts.
    std::function<void(platform::Platform&)> configure;
};

/// A headless application on a stepped clock, for tests.
class TestApp {
public:
    /// With `engine`, the engine's types are registered and its systems installed over the
    /// temporary asset folder.
    explicit TestApp(bool engine = true);
    explicit TestApp(const TestAppOptions& options);
    ~TestApp();

    /// Ends the application as the player's quit does: every component hears OnQuit, then all is
    /// destroyed. The files stay, for a TestApp started over them.
    void Quit();

    /// Runs frames of a fixed length (1/60 s by default).
    void Step(int frames = 1, double frameSeconds = 1.0 / 60.0);
    /// Runs 60 frames a second until that much time has passed.
    void StepSeconds(double seconds);
    void Tap(base::Vec2 pixelsFromTopLeft);

    SteppedClock clock;
    RecordingRenderer renderer;
    ScriptedInput input;
    CapturedLog log;
    TempFiles files;
    FakeDevice device;
    std::unique_ptr<platform::IFileSystem> wrappedFiles;
    platform::Platform platform;
    std::unique_ptr<engine::Application> app;
};

}  // namespace test
