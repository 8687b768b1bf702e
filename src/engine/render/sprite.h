#pragma once

#include <memory>
#include <string>

#include "base/math.h"
#include "engine/render/asset_field.h"
#include "engine/render/texture_atlas.h"
#include "platform/device.h"

namespace engine {

/// Widths in pixels of a picture's edges that keep their size when it is stretched (nine-slice).
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
    bool operator==(const SpriteBorder&) const = default;
};

/// A picture in an atlas page: where it sits, how large it is in pixels, and its nine-slice edges.
class Sprite {
public:
    AtlasRegion region;
    base::Vec2 size;  // pixels
    SpriteBorder border;
    float pixelsPerUnit = 1;
    std::string address;

    platform::TextureId Texture() const { return region.texture; }
    /// Texture coordinates of a point given as a fraction of the picture, (0, 0) at its bottom left.
    base::Vec2 UvAt(base::Vec2 fraction) const {
        return {region.uv.x + region.uv.width * fraction.x, region.uv.y + region.uv.height * (1 - fraction.y)};
    }

    /// Copies the picture into the running application's atlas.
    static std::shared_ptr<Sprite> FromImage(const platform::Image& image, SpriteBorder border = {});
    /// The shared white picture that untextured graphics draw with.
    static const std::shared_ptr<Sprite>& White();
};

/// Reads a picture from the bytes of a ".png" file at a path. Nine-slice edges come from an optional
/// file beside the picture with the same name and ".sprite.json" in place of ".png":
/// {"border": [left, bottom, right, top]} in pixels; "pixelsPerUnit" may be given there too.
std::shared_ptr<Sprite> LoadSprite(const std::string& path, const std::string& bytes);

}  // namespace engine
