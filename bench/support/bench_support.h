#pragma once

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/renderer.h"

namespace bench {

/// Every allocation the process has made so far: a benchmark compares two readings, so that a
/// frame that allocates shows it.
std::uint64_t Allocations();

/// Takes the triangles and draws nothing, so that only the game's and the engine's side count;
/// it remembers how many draw calls the last frame made.
class NullRenderer : public platform::IRenderer {
public:
    platform::TextureId next = 1;
    std::size_t calls = 0;
    platform::TextureId CreateTexture(int, int, std::span<const std::uint8_t>, bool) override { return next++; }
    void UpdateTexture(platform::TextureId, int, int, int, int, std::span<const std::uint8_t>) override {}
    void DestroyTexture(platform::TextureId) override {}
    void BeginFrame(base::Color) override { calls = 0; }
    void DrawTriangles(platform::TextureId, std::span<const platform::Vertex>, std::span<const std::uint32_t>,
                       platform::ClipRect) override {
        ++calls;
    }
    void EndFrame() override {}
    int Width() const override { return 1080; }
    int Height() const override { return 1920; }
};

/// Keeps every texture's pixels, as a driver with no memory of its own does, so that the process's
/// resident memory counts the textures the game holds; it draws nothing.
class PixelKeepingRenderer : public platform::IRenderer {
public:
    platform::TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba, bool) override {
        Texture& texture = textures[next];
        texture.width = width;
        texture.pixels.assign(rgba.begin(), rgba.end());
        texture.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        return next++;
    }
    void UpdateTexture(platform::TextureId id, int x, int y, int width, int height,
                       std::span<const std::uint8_t> rgba) override {
        const auto found = textures.find(id);
        if (found == textures.end() || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
            return;
        Texture& texture = found->second;
        for (int row = 0; row < height; ++row) {
            const std::size_t to = (static_cast<std::size_t>(y + row) * static_cast<std::size_t>(texture.width) +
                                    static_cast<std::size_t>(x)) * 4;
            if (to + static_cast<std::size_t>(width) * 4 > texture.pixels.size()) return;
            std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row * width) * 4),
                        width * 4, texture.pixels.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
    void DestroyTexture(platform::TextureId id) override { textures.erase(id); }
    void BeginFrame(base::Color) override {}
    void DrawTriangles(platform::TextureId, std::span<const platform::Vertex>, std::span<const std::uint32_t>,
                       platform::ClipRect) override {}
    void EndFrame() override {}
    int Width() const override { return 1080; }
    int Height() const override { return 1920; }

    /// The bytes of every texture alive.
    std::size_t HeldBytes() const {
        std::size_t bytes = 0;
        for (const auto& [id, texture] : textures) bytes += texture.pixels.size();
        return bytes;
    }

private:
    struct Texture {
        int width = 0;
        std::vector<std::uint8_t> pixels;
    };
    std::unordered_map<platform::TextureId, Texture> textures;
    platform::TextureId next = 1;
};

}  // namespace bench
