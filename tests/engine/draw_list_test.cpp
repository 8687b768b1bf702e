#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace engine {
namespace {

/// A quad of one texture over the pixels from (x, y), `size` wide and high.
struct Quad {
    platform::TextureId texture;
    float x, y, size;
};

void Add(DrawList& list, const Quad& q) {
    const std::array<platform::Vertex, 4> corners{{{{q.x, q.y}, 0xffffffffu, {}},
                                                   {{q.x + q.size, q.y}, 0xffffffffu, {}},
                                                   {{q.x + q.size, q.y + q.size}, 0xffffffffu, {}},
                                                   {{q.x, q.y + q.size}, 0xffffffffu, {}}}};
    const std::array<std::uint32_t, 6> indices{0, 1, 2, 0, 2, 3};
    list.Append(q.texture, {}, corners, indices);
}

/// The textures and left edges of the quads as they will be drawn.
std::vector<std::pair<platform::TextureId, float>> DrawnOrder(const DrawList& list) {
    std::vector<std::pair<platform::TextureId, float>> drawn;
    for (const DrawBatch& batch : list.Batches()) {
        for (std::uint32_t v = 0; v < batch.vertexCount; v += 4)
            drawn.emplace_back(batch.texture, list.Vertices()[batch.firstVertex + v].position.x);
    }
    return drawn;
}

TEST(DrawList, RunsThatNothingBetweenCoversJoinAnEarlierBatchOfTheirTexture) {
    // Six cards side by side, each a frame from page 1, a picture from page 2 on it and a label
    // from page 1 on that: one call per page and layer instead of three per card.
    DrawList list;
    for (int card = 0; card < 6; ++card) {
        const float x = 100.0f * static_cast<float>(card);
        Add(list, {1, x, 0, 80});
        Add(list, {2, x + 10, 10, 40});
        Add(list, {1, x + 20, 20, 20});
    }
    list.Finish();
    EXPECT_EQ(list.Batches().size(), 3u);
    // Within each card, frame, picture and label still come in their order.
    const auto drawn = DrawnOrder(list);
    for (int card = 0; card < 6; ++card) {
        const float x = 100.0f * static_cast<float>(card);
        const auto at = [&](platform::TextureId texture, float left) {
            return std::find(drawn.begin(), drawn.end(), std::make_pair(texture, left)) - drawn.begin();
        };
        EXPECT_LT(at(1, x), at(2, x + 10)) << card;
        EXPECT_LT(at(2, x + 10), at(1, x + 20)) << card;
    }
}

TEST(DrawList, ARunNeverMovesBeforeWhatItCovers) {
    DrawList list;
    // A chain of overlaps keeps every batch in its place; a run that covers only the first quad
    // may join the picture's batch, before the third quad, which it does not touch.
    for (const Quad& q : {Quad{1, 0, 0, 50}, Quad{2, 40, 0, 50}, Quad{1, 80, 0, 50}, Quad{2, 120, 0, 10},
                          Quad{2, 0, 0, 10}}) {
        Add(list, q);
    }
    list.Finish();
    const std::vector<std::pair<platform::TextureId, float>> expected{{1, 0}, {2, 40}, {2, 0}, {1, 80}, {2, 120}};
    EXPECT_EQ(DrawnOrder(list), expected);
    EXPECT_EQ(list.Batches().size(), 4u);

    // A new frame starts afresh, and an unbroken run of one texture stays one batch.
    list.Clear();
    for (const Quad& q : {Quad{3, 0, 0, 10}, Quad{3, 5, 5, 10}}) Add(list, q);
    list.Finish();
    ASSERT_EQ(list.Batches().size(), 1u);
    EXPECT_EQ(list.Batches()[0].indexCount, 12u);
    EXPECT_EQ(list.Indices()[6], 4u);  // the second quad's indices count from its own first vertex
}

}  // namespace
}  // namespace engine
