#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/math.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "platform/android_bridge.h"

namespace Vexmoor::Words {

/// Small static operations of the word game's interface: clocks, canvas look-ups, conversions between
/// rectangles, and general-purpose operations.
class Utilities {
public:
    /// Milliseconds since 1970-01-01 00:00 UTC by the device's wall clock.
    static double SystemTimeInMilliseconds();
    /// The position of `from` in the anchored coordinates of `to`, on a screen-space canvas.
    static base::Vec2 SwitchToRectTransform(const engine::RectTransform& from, const engine::RectTransform& to);
    static void SetAlpha(engine::Graphic& graphic, float alpha);
    /// The first canvas at or above the object; none at the root.
    static engine::Canvas* GetCanvas(const engine::Object& object);
    /// The camera of that canvas, unless it draws as a screen overlay.
    static engine::Camera* GetCanvasCamera(const engine::Object& object);
    static float EaseIn(float t) { return t * t * t; }
    static float EaseOut(float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }
    static float WorldWidth();
    static float WorldHeight();
    /// Screen size over the reference resolution 1080 × 1920.
    static float XScale();
    static float YScale();
    static base::Vec2 MousePosition();
    static bool MouseDown();
    static bool MouseUp();
    static bool MouseNone();
    /// Only 'A' to 'Z' change.
    static char32_t CharToLower(char32_t c) { return c >= U'A' && c <= U'Z' ? c + 32 : c; }
    /// The largest common divisor of at least 2, else 1.
    static int GCD(int a, int b);
    static void SetLayer(engine::Object& object, int layer, bool applyToChildren);
    /// Lines at line feeds, fields at the delimiter; no quoting.
    static std::vector<std::vector<std::string>> ParseCSVFile(std::string_view text, char delimiter);
    /// Last child first.
    static void DestroyAllChildren(engine::Object& object);
    /// The first file named so (extension aside) in the folder, else in its subfolders depth first.
    static std::optional<std::string> FindFile(const std::string& fileName, const std::string& directory);
    static std::string CalculateMD5Hash(std::string_view text);
    /// Counter-clockwise.
    static base::Vec2 Rotate(base::Vec2 v, float degrees);
    /// A picture of one colour, every pixel alike.
    static std::shared_ptr<engine::Sprite> CreateTexture(int width, int height, base::Color color);
    /// Files matching a pattern of `*` and `?` in the folder and all below it, breadth first.
    static std::vector<std::string> GetFilesRecursively(const std::string& path, std::string_view searchPattern);
    template <typename T>
    static void SwapValue(T& a, T& b) {
        std::swap(a, b);
    }
    /// Calls a method of the current Android activity; off Android nothing happens.
    static void CallExternalAndroid(const std::string& method, const std::vector<platform::AndroidValue>& arguments = {});
    /// The same, with the call's answer when it is a T (a whole number, a text or an object).
    template <typename T>
    static std::optional<T> CallExternalAndroid(const std::string& method,
                                                const std::vector<platform::AndroidValue>& arguments = {}) {
        const auto answer = CallActivity(method, arguments);
        const T* value = answer ? std::get_if<T>(&*answer) : nullptr;
        return value != nullptr ? std::optional<T>(*value) : std::nullopt;
    }

private:
    static std::optional<platform::AndroidValue> CallActivity(const std::string& method,
                                                              const std::vector<platform::AndroidValue>& arguments);
};

}  // namespace Vexmoor::Words
