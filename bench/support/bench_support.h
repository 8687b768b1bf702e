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

}  // namespace bench
