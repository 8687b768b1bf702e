#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/application.h"
#include "platform/file_system.h"
#include "tests/support/fake_device.h"
#include "tests/support/test_app.h"

namespace fuzz {

/// A file system held in memory, so that an input costs no disk traffic. Paths are absolute; a
/// run of slashes counts as one and a trailing slash is ignored.
class MemoryFiles : public platform::IFileSystem {
public:
    std::string PersistentDataPath() override { return "/data"; }
    std::string TemporaryCachePath() override { return "/cache"; }
    std::string AssetPath() override { return "/assets"; }
    std::optional<std::string> ReadFile(const std::string& path) override;
    bool WriteFileAtomic(const std::string& path, const std::string& bytes) override;
    bool AppendFile(const std::string& path, const std::string& bytes) override;
    bool Exists(const std::string& path) override;
    bool IsDirectory(const std::string& path) override;
    bool Remove(const std::string& path) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool CreateDirectories(const std::string& path) override;
    std::vector<std::string> List(const std::string& path) override;
    std::optional<std::int64_t> FileSize(const std::string& path) override;

    /// Writes a file and makes its folders.
    void Put(const std::string& path, std::string bytes);
    void Clear();

    static std::string Normal(std::string_view path);

private:
    void MakeParents(const std::string& path);
    std::map<std::string, std::string> files;
    std::set<std::string> folders{"/", "/data", "/cache", "/assets"};
};

/// A headless application over MemoryFiles on a stepped clock, with no sink on the log.
class App {
public:
    /// With `engine`, the engine's types are registered and its systems installed over "/assets".
    explicit App(bool engine);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    void Step(int frames = 1);

    test::SteppedClock clock;
    test::RecordingRenderer renderer;
    test::ScriptedInput input;
    test::FakeDevice device;
    MemoryFiles files;
    platform::Platform platform;
    std::unique_ptr<engine::Application> app;
};

/// One application for every input of a run, made at the first; `registerTypes` adds the
/// floors' types above the engine's.
App& SharedApp(const std::function<void(engine::TypeRegistry&)>& registerTypes = {});

/// The input as text.
inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

/// Stops the run with a message on stderr: a property of a successful read did not hold.
[[noreturn]] void Fail(std::string_view what, std::string_view detail = {});

}  // namespace fuzz
