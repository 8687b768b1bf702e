#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "platform/renderer.h"

namespace test {

/// Keeps every texture's pixels in memory and draws nothing, as a driver with no memory of its own
/// does: tests read what the engine put in a texture, and benchmarks count the textures in the
/// process's resident memory. A new texture starts as noise, as video memory does.
class PixelRenderer : public platform::IRenderer {
public:
    struct Texture {
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgba;
    };
    std::map<platform::TextureId, Texture> textures;
    /// Updates that named no texture, reached past its edge or brought too few bytes.
    int refusedUpdates = 0;

    PixelRenderer(int width = 1080, int height = 1920) : screenWidth(width), screenHeight(height) {}

    platform::TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba, bool) override {
        Texture& texture = textures[next];
        texture.width = width;
        texture.height = height;
        texture.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0xA5);
        if (!rgba.empty()) UpdateTexture(next, 0, 0, width, height, rgba);
        return next++;
    }
    void UpdateTexture(platform::TextureId id, int x, int y, int width, int height,
                       std::span<const std::uint8_t> rgba) override {
        const auto found = textures.find(id);
        const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
        if (found == textures.end() || x < 0 || y < 0 || x + width > found->second.width ||
            y + height > found->second.height || rgba.size() < rowBytes * static_cast<std::size_t>(height)) {
            ++refusedUpdates;
            return;
        }
        Texture& texture = found->second;
        for (int row = 0; row < height; ++row) {
            const std::size_t to = (static_cast<std::size_t>(y + row) * static_cast<std::size_t>(texture.width) +
                                    static_cast<std::size_t>(x)) * 4;
            const auto from = rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row) * rowBytes);
            std::copy(from, from + static_cast<std::ptrdiff_t>(rowBytes), texture.rgba.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
    void DestroyTexture(platform::TextureId id) override { textures.erase(id); }
    void BeginFrame(base::Color) override {}
    void DrawTriangles(platform::TextureId, std::span<const platform::Vertex>, std::span<const std::uint32_t>,
                       platform::ClipRect) override {}
    void EndFrame() override {}
    int Width() const override { return screenWidth; }
    int Height() const override { return screenHeight; }

    /// The bytes of every texture alive.
    std::size_t HeldBytes() const {
        std::size_t bytes = 0;
        for (const auto& [id, texture] : textures) bytes += texture.rgba.size();
        return bytes;
    }

private:
    int screenWidth, screenHeight;
    platform::TextureId next = 1;
};

}  // namespace test
