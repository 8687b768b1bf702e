/*
 * Gathers stateless helpers that read the running application, the main camera or the file system
 * at the moment of the call. The camera sizes and the file searches answer a missing service with
 * zero or an empty result, whereas the screen scale and pointer helpers need a current application
 * to exist. Both file searches share one file system look-up but walk folders in different orders.
 */
#include "game/kit/utilities.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>

#include "base/hash.h"
#include "base/text.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "framework/utils/platform_utils.h"
#include "platform/file_system.h"

namespace Vexmoor::Words {

namespace {
// Gives null before an application exists, which the searches treat as finding nothing.
platform::IFileSystem* Files() {
    return engine::Application::Exists() ? engine::Application::Current().Platform().files : nullptr;
}

// Cuts at the last dot only, so "a.tar.gz" gives "a.tar". A name whose only dot comes first, such
// as ".config", stays whole.
std::string StemOf(const std::string& name) {
    const auto dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Matches the whole name by recursion. A star tries every possible tail, the empty one included,
// so "*.txt" accepts "a.txt" once the star has swallowed "a". The cost can grow steeply with
// several stars.
bool MatchesPattern(std::string_view name, std::string_view pattern) {
    if (pattern.empty()) return name.empty();
    if (pattern.front() == '*') {
        for (std::size_t skip = 0; skip <= name.size(); ++skip) {
            if (MatchesPattern(name.substr(skip), pattern.substr(1))) return true;
        }
        return false;
    }
    if (name.empty()) return false;
    if (pattern.front() != '?' && pattern.front() != name.front()) return false;
    return MatchesPattern(name.substr(1), pattern.substr(1));
}

base::Vec2 PivotOffset(const engine::RectTransform& r) {
    const base::Rect rect = r.Rect();
    return {rect.width * r.Pivot().x + rect.x, rect.height * r.Pivot().y + rect.y};
}
}  // namespace

double Utilities::SystemTimeInMilliseconds() { return static_cast<double>(engine::Time::UtcNowMillis()); }

// Goes through screen space, passing no camera, and shifts by each rectangle's pivot offset on the
// way in and out. If the screen point can't be converted, the local point counts as zero and only
// the offset of the target remains.
base::Vec2 Utilities::SwitchToRectTransform(const engine::RectTransform& from, const engine::RectTransform& to) {
    const base::Vec2 screen = engine::ui_space::WorldToScreenPoint(nullptr, from.Position()) + PivotOffset(from);
    const base::Vec2 local = engine::ui_space::ScreenPointToLocalPoint(to, screen).value_or(base::Vec2{});
    return local - PivotOffset(to);
}

void Utilities::SetAlpha(engine::Graphic& graphic, float alpha) { graphic.SetColor(graphic.Color().WithAlpha(alpha)); }

engine::Canvas* Utilities::GetCanvas(const engine::Object& object) {
    for (const engine::Object* o = &object; o != nullptr; o = o->Parent()) {
        if (auto* canvas = o->GetComponent<engine::Canvas>()) return canvas;
    }
    return nullptr;
}

// Null means either no canvas or an overlay canvas, so callers can't tell the two apart.
engine::Camera* Utilities::GetCanvasCamera(const engine::Object& object) {
    engine::Canvas* canvas = GetCanvas(object);
    if (canvas == nullptr || canvas->GetRenderMode() == engine::RenderMode::ScreenSpaceOverlay) return nullptr;
    return canvas->WorldCamera();
}

float Utilities::WorldHeight() {
    const engine::Camera* camera = engine::Camera::Main();
    // The orthographic size is half the visible height: 5 gives 10 units, and an aspect of 0.5
    // then makes WorldWidth 5.
    return camera == nullptr ? 0.0f : camera->orthographicSize * 2;
}

float Utilities::WorldWidth() {
    const engine::Camera* camera = engine::Camera::Main();
    return camera == nullptr ? 0.0f : camera->orthographicSize * 2 * camera->Aspect();
}

// The cast comes before the division to keep the fraction: a 540 pixel wide screen gives 0.5.
float Utilities::XScale() { return static_cast<float>(engine::Application::Current().ScreenWidth()) / 1080.0f; }
float Utilities::YScale() { return static_cast<float>(engine::Application::Current().ScreenHeight()) / 1920.0f; }

base::Vec2 Utilities::MousePosition() {
    const engine::InputState& input = engine::Application::Current().Input();
    // Without a touch the result is the zero vector, which looks the same as a touch at the
    // origin.
    return input.touchCount > 0 ? input.pointerPosition : base::Vec2{};
}

bool Utilities::MouseDown() { return engine::Application::Current().Input().pointerDown; }
bool Utilities::MouseUp() { return engine::Application::Current().Input().pointerUp; }
bool Utilities::MouseNone() {
    const engine::InputState& input = engine::Application::Current().Input();
    return !input.pointerHeld && input.touchCount == 0;
}

int Utilities::GCD(int a, int b) {
    // Counts down from the smaller number, so the first hit is the largest: 12 and 18 stop at 6.
    // When the smaller is below 2 the loop is skipped and the answer is 1.
    for (int d = std::min(a, b); d >= 2; --d) {
        if (a % d == 0 && b % d == 0) return d;
    }
    return 1;
}

void Utilities::SetLayer(engine::Object& object, int layer, bool applyToChildren) {
    object.SetLayer(layer);
    if (!applyToChildren) return;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) SetLayer(*object.Child(i), layer, true);
}

// Empty text still yields one line with one empty field, and a closing line feed adds such a line
// at the end. A carriage return stays in the last field of its line.
std::vector<std::vector<std::string>> Utilities::ParseCSVFile(std::string_view text, char delimiter) {
    std::vector<std::vector<std::string>> lines;
    while (true) {
        const auto feed = text.find('\n');
        std::string_view line = text.substr(0, feed);
        std::vector<std::string> fields;
        while (true) {
            const auto cut = line.find(delimiter);
            fields.emplace_back(line.substr(0, cut));
            // Both loops must leave before removing the prefix, because npos + 1 wraps to 0 and
            // would repeat the same text forever.
            if (cut == std::string_view::npos) break;
            line.remove_prefix(cut + 1);
        }
        lines.push_back(std::move(fields));
        if (feed == std::string_view::npos) break;
        text.remove_prefix(feed + 1);
    }
    return lines;
}

void Utilities::DestroyAllChildren(engine::Object& object) {
    // Going backwards keeps the remaining indices valid whether or not a destroyed child leaves
    // the list at once.
    for (std::size_t i = object.ChildCount(); i > 0; --i) engine::Object::Destroy(object.Child(i - 1));
}

std::optional<std::string> Utilities::FindFile(const std::string& fileName, const std::string& directory) {
    platform::IFileSystem* files = Files();
    if (files == nullptr || !files->IsDirectory(directory)) return std::nullopt;
    const std::vector<std::string> entries = files->List(directory);
    // The first pass checks files only, so a match in this folder wins over one in any subfolder,
    // whatever order the entries are listed in.
    for (const std::string& entry : entries) {
        const std::string path = base::JoinPath(directory, entry);
        if (!files->IsDirectory(path) && StemOf(entry) == fileName) return path;
    }
    for (const std::string& entry : entries) {
        const std::string path = base::JoinPath(directory, entry);
        if (!files->IsDirectory(path)) continue;
        if (auto found = FindFile(fileName, path)) return found;
    }
    return std::nullopt;
}

std::string Utilities::CalculateMD5Hash(std::string_view text) { return base::AsciiMd5HexLower(text); }

// Turning (1, 0) by 90 degrees gives (0, 1), up to rounding.
base::Vec2 Utilities::Rotate(base::Vec2 v, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

std::shared_ptr<engine::Sprite> Utilities::CreateTexture(int width, int height, base::Color color) {
    platform::Image image;
    image.width = std::max(width, 0);
    image.height = std::max(height, 0);
    // Channels are clamped to 0..1 before scaling, so they fit a byte; 0.5 becomes 127.5 and
    // rounds to 128.
    const auto byte = [](float f) { return static_cast<std::uint8_t>(std::lround(base::Clamp01(f) * 255.0f)); };
    const std::uint8_t pixel[4] = {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    image.rgba.reserve(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    for (int i = 0; i < image.width * image.height; ++i) image.rgba.insert(image.rgba.end(), pixel, pixel + 4);
    return engine::Sprite::FromImage(image);
}

std::vector<std::string> Utilities::GetFilesRecursively(const std::string& path, std::string_view searchPattern) {
    std::vector<std::string> found;
    platform::IFileSystem* files = Files();
    if (files == nullptr || !files->IsDirectory(path)) return found;
    std::deque<std::string> folders{path};
    while (!folders.empty()) {
        // The name is moved out before pop_front, which destroys the element it came from.
        const std::string folder = std::move(folders.front());
        folders.pop_front();
        for (const std::string& entry : files->List(folder)) {
            const std::string full = base::JoinPath(folder, entry);
            // Folders are queued whatever their name; the pattern is tested only against a file's
            // own name, not its path.
            if (files->IsDirectory(full)) {
                folders.push_back(full);
            } else if (MatchesPattern(entry, searchPattern)) {
                found.push_back(full);
            }
        }
    }
    return found;
}

void Utilities::CallExternalAndroid(const std::string& method, const std::vector<platform::AndroidValue>& arguments) {
    CallActivity(method, arguments);
}

// Shared by both CallExternalAndroid forms: the plain one drops the answer, the template one picks
// the requested type from it.
std::optional<platform::AndroidValue> Utilities::CallActivity(const std::string& method,
                                                              const std::vector<platform::AndroidValue>& arguments) {
    return Utils::AndroidUtils::CallOnCurrentActivity(method, arguments);
}

}  // namespace Vexmoor::Words
