/*
 * Backs the fuzz targets with an in-memory file system and a headless application, so that an
 * input runs without touching the disk. MemoryFiles keeps file contents in a map and folders in a
 * set, and its path lookups go through Normal, so differently written paths meet at one key. App
 * wires the fake platform parts together before it creates the application and moves time on by
 * hand in Step. SharedApp keeps one such App for the whole process, and Fail ends the run when a
 * property does not hold.
 */
#include "tests/fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>

#include "engine/register_types.h"

namespace fuzz {

// Turns "/data//a/" into "/data/a". The size check keeps the root "/" from becoming empty.
std::string MemoryFiles::Normal(std::string_view path) {
    std::string out;
    for (const char c : path) {
        if (c == '/' && !out.empty() && out.back() == '/') continue;
        out += c;
    }
    if (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

// Expects a normalised path and adds each folder above its last part: "/data/a/b.txt" gives
// "/data" and "/data/a". The search starts at 1 to pass over the root's slash.
void MemoryFiles::MakeParents(const std::string& path) {
    for (auto slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        folders.insert(path.substr(0, slash));
    }
}

std::optional<std::string> MemoryFiles::ReadFile(const std::string& path) {
    const auto found = files.find(Normal(path));
    if (found == files.end()) return std::nullopt;
    return found->second;
}

bool MemoryFiles::WriteFileAtomic(const std::string& path, const std::string& bytes) {
    const std::string at = Normal(path);
    if (folders.contains(at)) return false;
    MakeParents(at);
    files[at] = bytes;
    return true;
}

bool MemoryFiles::AppendFile(const std::string& path, const std::string& bytes) {
    const std::string at = Normal(path);
    if (folders.contains(at)) return false;
    MakeParents(at);
    // The map makes an empty entry for an unknown path, so appending also creates the file.
    files[at] += bytes;
    return true;
}

bool MemoryFiles::Exists(const std::string& path) {
    const std::string at = Normal(path);
    return files.contains(at) || folders.contains(at);
}

bool MemoryFiles::IsDirectory(const std::string& path) { return folders.contains(Normal(path)); }

bool MemoryFiles::Remove(const std::string& path) {
    const std::string at = Normal(path);
    if (files.erase(at) > 0) return true;
    if (!folders.contains(at)) return false;
    // The added slash limits the prefix match to what lies inside: removing "/data/a" leaves
    // "/data/ab" alone.
    const std::string below = at + "/";
    std::erase_if(files, [&](const auto& entry) { return entry.first.starts_with(below); });
    std::erase_if(folders, [&](const std::string& folder) { return folder == at || folder.starts_with(below); });
    return true;
}

bool MemoryFiles::Rename(const std::string& from, const std::string& to) {
    const auto found = files.find(Normal(from));
    if (found == files.end()) return false;
    // The bytes are taken out and the old entry erased before the write, so renaming a file to its
    // own path keeps it. Folders are not renamed.
    std::string bytes = std::move(found->second);
    files.erase(found);
    return WriteFileAtomic(to, bytes);
}

bool MemoryFiles::CreateDirectories(const std::string& path) {
    const std::string at = Normal(path);
    if (files.contains(at)) return false;
    // The extra slash makes the last part count as a folder too, since MakeParents leaves out
    // whatever follows the final slash.
    MakeParents(at + "/");
    return true;
}

std::vector<std::string> MemoryFiles::List(const std::string& path) {
    // The root already ends in a slash; a second one would match no entry.
    const std::string below = Normal(path) == "/" ? "/" : Normal(path) + "/";
    std::set<std::string> names;
    const auto add = [&](const std::string& entry) {
        if (!entry.starts_with(below) || entry.size() == below.size()) return;
        const std::string rest = entry.substr(below.size());
        // Keeps just the first part below the folder, so "/data/a/b.txt" lists under "/data" as
        // "a". The set merges repeats and sorts the names.
        names.insert(rest.substr(0, rest.find('/')));
    };
    for (const auto& [name, bytes] : files) add(name);
    for (const auto& folder : folders) add(folder);
    return {names.begin(), names.end()};
}

std::optional<std::int64_t> MemoryFiles::FileSize(const std::string& path) {
    const auto found = files.find(Normal(path));
    if (found == files.end()) return std::nullopt;
    return static_cast<std::int64_t>(found->second.size());
}

void MemoryFiles::Put(const std::string& path, std::string bytes) { WriteFileAtomic(path, bytes); }

void MemoryFiles::Clear() {
    files.clear();
    // Puts back the folders a new MemoryFiles starts with, since the root and the three base paths
    // must exist.
    folders = {"/", "/data", "/cache", "/assets"};
}

App::App(bool engine) {
    // The platform holds pointers to this object's own members, so they are set before the
    // application is built from it, and App cannot be copied.
    platform.clock = &clock;
    platform.renderer = &renderer;
    platform.input = &input;
    platform.files = &files;
    platform.device = &device;
    app = std::make_unique<engine::Application>(platform);
    if (engine) {
        engine::RegisterEngineTypes(app->Types());
        engine::InstallEngineSystems(*app, {files.AssetPath()});
    }
}

// Ends the application while the clock, files and device it was given still exist.
App::~App() { app.reset(); }

void App::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Time moves before the frame runs, so each frame sees a sixtieth of a second pass.
        clock.Advance(1.0 / 60.0);
        app->Frame();
    }
}

namespace {
std::unique_ptr<App>& Shared() {
    static std::unique_ptr<App> shared;
    return shared;
}
}  // namespace

App& SharedApp(const std::function<void(engine::TypeRegistry&)>& registerTypes) {
    std::unique_ptr<App>& shared = Shared();
    if (!shared) {
        // Only the first call builds the application, so a registerTypes passed later has no
        // effect.
        shared = std::make_unique<App>(true);
        if (registerTypes) registerTypes(shared->app->Types());
        // Ended before the statics it made on its way (the log's sinks) are destroyed.
        std::atexit([] { Shared().reset(); });
    }
    return *shared;
}

void Fail(std::string_view what, std::string_view detail) {
    // A string_view need not end in a zero byte, so the length is passed as the precision. The
    // abort at the end is what the fuzzer records as a crash.
    std::fprintf(stderr, "fuzz: %.*s\n", static_cast<int>(what.size()), what.data());
    if (!detail.empty()) std::fprintf(stderr, "  %.*s\n", static_cast<int>(detail.size()), detail.data());
    std::abort();
}

}  // namespace fuzz
