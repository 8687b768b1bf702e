/*
 * Turns encoded picture bytes into sprites whose pixels live in the running application's atlas.
 * LoadSprite decodes through the platform device, FromImage copies the pixels into the atlas, and
 * ReadSidecar then overrides the border and scale from an optional JSON file. The white sprite is
 * built on first request and kept in the application's state, so everything here needs a current
 * application.
 */
#include "engine/render/sprite.h"

#include "base/log.h"
#include "engine/core/application.h"

namespace engine {
namespace {

/// The white picture of one application.
struct WhiteSprite {
    std::shared_ptr<Sprite> sprite;
};

void ReadSidecar(Sprite& sprite, const std::string& path) {
    auto* files = Application::Current().Platform().files;
    if (files == nullptr || !path.ends_with(".png")) return;
    // The suffix test above guarantees the four characters cut here: "ui/box.png" gives
    // "ui/box.sprite.json".
    const std::string sidecar = path.substr(0, path.size() - 4) + ".sprite.json";
    if (!files->Exists(sidecar)) return;
    const auto text = files->ReadFile(sidecar);
    const auto json = text ? base::Json::Parse(*text) : std::nullopt;
    if (!json || !json->IsObject()) {
        // A broken sidecar costs only a warning; the picture still loads with its default border
        // and scale.
        base::Log::Warning("Sprite: {} is not a JSON object", sidecar);
        return;
    }
    // The list must have exactly four entries, in the field order of SpriteBorder; otherwise the
    // border stays as it was.
    if (const base::Json* border = json->Find("border"); border && border->IsArray() && border->Size() == 4) {
        sprite.border = {border->At(0).AsFloat(), border->At(1).AsFloat(), border->At(2).AsFloat(), border->At(3).AsFloat()};
    }
    // Zero and negative scales are ignored, which leaves the default of 1.
    if (const base::Json* ppu = json->Find("pixelsPerUnit"); ppu && ppu->IsNumber() && ppu->AsFloat() > 0) {
        sprite.pixelsPerUnit = ppu->AsFloat();
    }
}

}  // namespace

std::shared_ptr<Sprite> Sprite::FromImage(const platform::Image& image, SpriteBorder border) {
    auto sprite = std::make_shared<Sprite>();
    sprite->region = TextureAtlas::Current().Add(image.width, image.height, image.rgba);
    sprite->size = {static_cast<float>(image.width), static_cast<float>(image.height)};
    sprite->border = border;
    return sprite;
}

const std::shared_ptr<Sprite>& Sprite::White() {
    // A reference to the slot in the application's state, so filling it below serves later calls
    // too.
    auto& white = Application::Current().State<WhiteSprite>().sprite;
    if (!white) {
        white = std::make_shared<Sprite>();
        const AtlasRegion& region = TextureAtlas::Current().White();
        // Only the centre texel: filtering there sees nothing but white.
        white->region = region;
        const float cx = region.uv.x + region.uv.width * 0.5f, cy = region.uv.y + region.uv.height * 0.5f;
        // With no width or height, UvAt returns this one point for any fraction. A 4 by 4 block at
        // x = 1 on a page 2048 wide gives cx = 1/2048 + 2/2048 = 3/2048.
        white->region.uv = {cx, cy, 0, 0};
        white->size = {1, 1};
        white->address = "white";
    }
    return white;
}

std::shared_ptr<Sprite> LoadSprite(const std::string& path, const std::string& bytes) {
    auto* device = Application::Current().Platform().device;
    if (device == nullptr) return nullptr;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto image = device->DecodeImage({data, bytes.size()});
    if (!image) return nullptr;
    auto sprite = Sprite::FromImage(*image);
    ReadSidecar(*sprite, path);
    return sprite;
}

}  // namespace engine
