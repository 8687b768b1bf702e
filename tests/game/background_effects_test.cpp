/*
 * Runs animated backgrounds frame by frame on a test app and checks what they show, how many
 * objects they keep and when their images come and go. Two tests load the shipped templates and
 * measure them from outside, by walking the object tree and by comparing each image's opacity and
 * corners with the screen. The others build small effects in code through a fixture, whose Parent
 * has to be called before Template. Throughout, an image's isInPool flag tells whether it is
 * waiting or in flight. Time is the app's stepped clock, so minutes of flight need no real
 * waiting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/random.h"
#include "game/effects/object_spawner.h"
#include "game/effects/phase_circle_image.h"
#include "game/effects/phase_image.h"
#include "game/effects/rain_drop_slow.h"
#include "game/effects/spawn_object.h"
#include "game/kit/object_pool.h"
#include "game/kit/ui_animation.h"
#include "game/widgets/ui_line.h"
#include "tests/game/word_play_app.h"

namespace Vexmoor::Words::Testing {
namespace {

using engine::Object;
using Glyphweave::Testing::WordPlayApp;

// Totals over an object and all its descendants. Objects and components include those that are
// inactive, so images waiting in a pool are counted; visible leaves them out.
struct Census {
    int objects = 0;
    int components = 0;
    int visible = 0;  // images drawn with some opacity
};

// The opacity is passed by value, so a group dims its own object and what lies below it but not
// its siblings. With groups of 0.5 and 0.5 above an image of alpha 0.03, the product is 0.0075 and
// the image doesn't count as visible.
void Count(const Object& object, float alpha, Census& census) {
    ++census.objects;
    census.components += static_cast<int>(object.Components().size());
    if (const auto* group = object.GetComponent<engine::CanvasGroup>()) alpha *= group->Alpha();
    if (const auto* graphic = object.GetComponent<engine::Graphic>();
        graphic != nullptr && object.ActiveInHierarchy() && alpha * graphic->Color().a > 0.01f) {
        ++census.visible;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Count(*object.Child(i), alpha, census);
}

// Starts from full opacity, so groups above the root are left out of account.
Census Take(const Object& root) {
    Census census;
    Count(root, 1, census);
    return census;
}

/// The component types that make each kind of background, by the kind's name.
const std::vector<std::pair<std::string, std::function<bool(const Object&)>>>& Kinds() {
    // Each test looks for a component of one type, so a template that blends several kinds matches
    // several entries.
    static const std::vector<std::pair<std::string, std::function<bool(const Object&)>>> kinds = {
        {"bubbles", [](const Object& o) { return o.GetComponentInChildren<BubbleSpawner>(true) != nullptr; }},
        {"circles", [](const Object& o) { return o.GetComponentInChildren<CircleImage>(true) != nullptr; }},
        {"clouds", [](const Object& o) { return o.GetComponentInChildren<CloudImage>(true) != nullptr; }},
        {"connected dots", [](const Object& o) { return o.GetComponentInChildren<ConnectionSpawner>(true) != nullptr; }},
        {"leaves", [](const Object& o) { return o.GetComponentInChildren<LeafImage>(true) != nullptr; }},
        {"rain", [](const Object& o) { return o.GetComponentInChildren<RainDropFast>(true) != nullptr; }},
        {"rain on glass", [](const Object& o) { return o.GetComponentInChildren<RainDropSlow>(true) != nullptr; }},
        {"snow", [](const Object& o) { return o.GetComponentInChildren<SnowFlake>(true) != nullptr; }},
        {"stars", [](const Object& o) { return o.GetComponentInChildren<StarImage>(true) != nullptr; }},
        {"light bars", [](const Object& o) { return o.GetComponentInChildren<PhaseCircleImage>(true) != nullptr; }},
        {"phase image", [](const Object& o) { return o.GetComponentInChildren<PhaseImage>(true) != nullptr; }},
    };
    return kinds;
}

// Every shipped background, each kind alone and each skin's blend, runs ten minutes of the game's
// clock on a full-size canvas: it shows something, reads cleanly, and its objects and components
// stop growing once its pools hold as many images as are ever in flight at once.
TEST(BackgroundEffects, EveryShippedBackgroundLevelsOffOverTenMinutes) {
    std::vector<std::string> templates;
    std::set<std::string> kindsSeen;
    {
        // This app lives only for the listing. Each template below gets an app of its own, so the
        // problems, draws and counts read there belong to that template alone.
        WordPlayApp probe;
        templates = engine::Assets::Current().List("Effects/Backgrounds", ".json");
        const auto skins = engine::Assets::Current().List("Effects/Backgrounds/Skins", ".json");
        ASSERT_EQ(skins.size(), 6u) << "one background for each skin";
        // The skins' blends join the single kinds and go through the same run.
        templates.insert(templates.end(), skins.begin(), skins.end());
    }
    ASSERT_GE(templates.size(), 16u);
    for (const std::string& address : templates) {
        SCOPED_TRACE(address);
        WordPlayApp app;
        Object* effect = engine::Assets::Current().Instantiate(address, app.canvas);
        ASSERT_NE(effect, nullptr);
        for (const auto& [kind, has] : Kinds()) {
            // Collected over all templates and compared with the whole list at the end of the
            // test.
            if (has(*effect)) kindsSeen.insert(kind);
        }
        std::vector<Census> minutes;
        int mostVisible = 0;
        for (int minute = 0; minute < 10; ++minute) {
            for (int second = 0; second < 60; ++second) {
                // Thirty steps of 1/30 make one second, so a template runs for 18,000 steps. The
                // peak of visible images is sampled once a second, since one chosen moment could
                // fall between two images.
                app.t.Step(30, 1.0 / 30);
                mostVisible = std::max(mostVisible, Take(*effect).visible);
            }
            minutes.push_back(Take(*effect));
        }
        EXPECT_EQ(app.Problems(), std::vector<std::string>{});
        EXPECT_GT(mostVisible, 0) << "it shows something";
        int firstHalf = 0, secondHalf = 0, firstComponents = 0, secondComponents = 0;
        // Compares the peak of minutes 0 to 4 with that of minutes 5 to 9. A pool that has
        // levelled off shows about the same peak in both, while one that leaks keeps climbing. The
        // allowance is a tenth plus a constant: a first peak of 40 objects lets the second reach
        // 40 + 4 + 2 = 46.
        for (int m = 0; m < 10; ++m) {
            (m < 5 ? firstHalf : secondHalf) = std::max(m < 5 ? firstHalf : secondHalf, minutes[m].objects);
            (m < 5 ? firstComponents : secondComponents) =
                std::max(m < 5 ? firstComponents : secondComponents, minutes[m].components);
        }
        // Random peaks may add an image or two to a pool late; steady growth would add far more.
        EXPECT_LE(secondHalf, firstHalf + firstHalf / 10 + 2) << "objects";
        EXPECT_LE(secondComponents, firstComponents + firstComponents / 10 + 6) << "components";
        EXPECT_LT(minutes.back().objects, 400) << "calm: a few dozen images, not hundreds";
        // Its art shares the atlas, so however many images fly, they cost a draw call or two.
        EXPECT_GE(app.t.renderer.draws.size(), 1u);
        EXPECT_LE(app.t.renderer.draws.size(), 2u);
    }
    // Catches a kind whose template was removed or lost its component, which the loop over the
    // templates alone would not notice.
    for (const auto& [kind, has] : Kinds()) EXPECT_TRUE(kindsSeen.contains(kind)) << kind << " has no template";
}

using Quad = std::array<base::Vec2, 4>;

/// How deep two convex quads overlap, in canvas units: the least overlap along the edges' normals,
/// 0 when an edge of either separates them.
float Overlap(const Quad& a, const Quad& b) {
    // Two convex shapes are apart exactly when the normal of some edge separates their
    // projections, so eight edges decide it. Two upright squares of side 10, one shifted by 7
    // along x, overlap by 3 on x and 10 on y, which gives 3.
    float least = std::numeric_limits<float>::max();
    for (const Quad* q : {&a, &b}) {
        for (std::size_t i = 0; i < 4; ++i) {
            const base::Vec2 edge = (*q)[(i + 1) % 4] - (*q)[i];
            // An edge without length has no normal, and dividing by its length would give NaN. A
            // quad shrunk to a point still projects to a width of 0 on the other's normals, so it
            // overlaps nothing.
            if (edge.Length() == 0) continue;
            const base::Vec2 normal = base::Vec2{-edge.y, edge.x} / edge.Length();
            auto project = [&](const Quad& p, float& lo, float& hi) {
                lo = std::numeric_limits<float>::max();
                // It must be lowest(): min() is the smallest positive float, and a quad with only
                // negative projections would get a wrong upper end.
                hi = std::numeric_limits<float>::lowest();
                for (const base::Vec2 v : p) {
                    const float d = v.x * normal.x + v.y * normal.y;
                    lo = std::min(lo, d);
                    hi = std::max(hi, d);
                }
            };
            float aLo = 0, aHi = 0, bLo = 0, bHi = 0;
            project(a, aLo, aHi);
            project(b, bLo, bHi);
            // The length shared by the two projections; it is negative when there is a gap between
            // them.
            least = std::min(least, std::min(aHi, bHi) - std::max(aLo, bLo));
            // One separating normal is proof enough, so the remaining edges need no look. Quads
            // that only touch count as apart.
            if (least <= 0) return 0;
        }
    }
    return least;
}

/// How strongly the image is drawn: its strongest part, wherever it is.
float Strength(const Object& image) {
    // Count goes down from a root, but this climbs from each graphic to the top, so groups above
    // the image, up to the canvas and beyond, dim it too. An image without graphics has strength
    // 0.
    float strongest = 0;
    std::vector<engine::Graphic*> graphics;
    image.GetComponentsInChildren(graphics);
    for (const engine::Graphic* graphic : graphics) {
        float alpha = graphic->Color().a;
        for (const Object* o = &graphic->GetObject(); o != nullptr; o = o->Parent()) {
            if (const auto* group = o->GetComponent<engine::CanvasGroup>()) alpha *= group->Alpha();
        }
        strongest = std::max(strongest, alpha);
    }
    return strongest;
}

/// Whether more than the sliver that one step of flight uncovers lies inside the screen.
bool InSight(const Object& image, const Quad& screen) {
    // One graphic deeper than 8 units inside the screen is enough; a graphic without a rectangle
    // transform is passed over.
    std::vector<engine::Graphic*> graphics;
    image.GetComponentsInChildren(graphics);
    return std::any_of(graphics.begin(), graphics.end(), [&](const engine::Graphic* graphic) {
        return graphic->RectT() != nullptr && Overlap(graphic->RectT()->WorldCorners(), screen) > 8;
    });
}

// Nothing pops: every shipped kind's images arrive unseen (beyond an edge, or transparent) and are
// taken back unseen, however long the images are and whichever way they fly.
TEST(BackgroundEffects, ShippedImagesComeAndGoUnseen) {
    for (const char* kind : {"Bubbles", "Circles", "Clouds", "ConnectedDots", "Leaves", "LightBars", "Rain", "RainDrops",
                             "Snow", "Stars"}) {
        SCOPED_TRACE(kind);
        WordPlayApp app;
        Object* effect = engine::Assets::Current().Instantiate(std::string("Effects/Backgrounds/") + kind, app.canvas);
        ASSERT_NE(effect, nullptr);
        auto* spawner = effect->GetComponent<ObjectSpawner>();
        ASSERT_NE(spawner, nullptr);
        // Taken once, since nothing in this test resizes the canvas.
        const Quad screen = app.canvas->Rect()->WorldCorners();
        // Both lists go by an image's place in the pool, so they rely on the pool keeping its
        // images in the same order.
        std::vector<bool> waiting;
        std::vector<float> strength;  // in the frame before
        int arrivals = 0, departures = 0;
        // 7,200 frames at 1/30 of a second: four minutes of the game's clock for each kind.
        for (int frame = 0; frame < 30 * 240; ++frame) {
            app.t.Step(1, 1.0 / 30);
            const auto& images = spawner->SpawnObjectPool()->PoolObjects();
            // The pool grows as images are made. A new place starts as waiting, so an image
            // already in flight when first seen counts as an arrival.
            waiting.resize(images.size(), true);
            strength.resize(images.size(), 0);
            for (std::size_t i = 0; i < images.size(); ++i) {
                const bool now = images[i]->isInPool;
                const Object& image = images[i]->GetObject();
                if (now != waiting[i]) {
                    waiting[i] = now;
                    ++(now ? departures : arrivals);
                    // Taken back where it stands, as strongly as it was drawn just before; arrived, as it
                    // is drawn after its first step.
                    const float drawn = now ? strength[i] : Strength(image);
                    // Both conditions are needed for a fault: an image may cross the edge fully
                    // drawn while outside, or change inside the screen while nearly transparent.
                    EXPECT_FALSE(drawn > 0.06f && InSight(image, screen))
                        << (now ? "went" : "came") << " in sight, frame " << frame;
                }
                // Stored after the check, so that a departure in the next frame is judged by how
                // the image looked before it was taken back.
                strength[i] = now ? 0 : Strength(image);
            }
        }
        // Without these counts the test would also pass for a spawner that never let an image out.
        EXPECT_GT(arrivals, 2);
        EXPECT_GT(departures, 2);
    }
}

/// A bare effect on a 1080 × 1920 canvas, built in code so that each case sets exactly what it tests.
struct EffectTest : ::testing::Test {
    WordPlayApp app;
    // Set by Parent and used by Template, so a test has to call Parent first. A second call to
    // Parent replaces it.
    Object* holder = nullptr;

    // The parent stretches over the whole canvas: its anchors lie in opposite corners and its size
    // adds nothing. The holder below it is inactive, so the templates in it don't fly themselves.
    Object* Parent(const char* name) {
        Object* parent = Object::Create(name, app.canvas);
        parent->Rect()->SetAnchors({0, 0}, {1, 1});
        parent->Rect()->SetSizeDelta({0, 0});
        holder = Object::Create("Templates", parent);
        holder->SetActive(false);
        return parent;
    }
    template <typename T>
    T* Template(const char* name, base::Vec2 size = {20, 20}) {
        Object* image = Object::Create(name, holder);
        image->Rect()->SetSizeDelta(size);
        image->AddComponent<engine::Image>();
        return image->AddComponent<T>();
    }
    // Images out of the pool at this moment; empty places in the pool are passed over.
    static int Live(const ObjectPool& pool) {
        return static_cast<int>(std::count_if(pool.PoolObjects().begin(), pool.PoolObjects().end(),
                                              [](const auto& m) { return m && !m->isInPool; }));
    }
};

TEST_F(EffectTest, SpawnCountsFollowTheRateAndBubbleGroupsStopBelowTheirMaximum) {
    // A maxGroup of 0 chooses a plain ObjectSpawner; any greater value makes a BubbleSpawner with
    // that group range.
    struct Case {
        const char* name;
        float rate;
        int minGroup, maxGroup;
        int frames;
        int expected;  // images out after the frames
    };
    // The upper end of a group's range is never reached: 3 to 4 gives 3, and 2 to 3 gives 2. In
    // the last case, 4 images therefore mean two spawns, the first in the first frame and the
    // second half a second on.
    const Case cases[] = {
        {"a rate of 0 spawns every frame", 0, 0, 0, 10, 10},
        {"a negative rate too", -1, 0, 0, 5, 5},
        {"the first image comes in the first frame", 100, 0, 0, 1, 1},
        {"a group of 3 to 4 always has 3", 100, 3, 4, 1, 3},
        {"two spawns of groups of 2", 0.5f, 2, 3, 35, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object* parent = Parent(c.name);
        auto* star = Template<StarImage>("Star");
        // A flight of 100 seconds outlasts every case, so no star goes back to the pool before the
        // count.
        star->minDuration = star->maxDuration = 100;
        ObjectSpawner* spawner = nullptr;
        if (c.maxGroup > 0) {
            auto* bubbles = parent->AddComponent<BubbleSpawner>();
            bubbles->minBubbleGroupSize = c.minGroup;
            bubbles->maxBubbleGroupSize = c.maxGroup;
            spawner = bubbles;
        } else {
            spawner = parent->AddComponent<ObjectSpawner>();
        }
        spawner->spawnObjectTemplate = star;
        spawner->spawnRate = c.rate;
        app.t.Step(c.frames);
        ASSERT_NE(spawner->SpawnObjectPool(), nullptr);
        EXPECT_EQ(Live(*spawner->SpawnObjectPool()), c.expected);
        // The old effect is destroyed and a step taken before the next case, so two cases never
        // run side by side.
        Object::Destroy(parent);
        app.t.Step();
    }
}

TEST_F(EffectTest, DotsAreJoinedOnlyWhileCloserThanTheThresholdAndLinesAreReused) {
    Object* parent = Parent("Dots");
    auto* dot = Template<DotImage>("Dot");
    dot->speed = 0.001f;  // they stay where the test puts them
    Object* lineObject = Object::Create("Line", holder);
    auto* lineTemplate = lineObject->AddComponent<UILine>();
    auto* spawner = parent->AddComponent<ConnectionSpawner>();
    spawner->spawnObjectTemplate = dot;
    spawner->uiLineTemplate = lineTemplate;
    // At a rate of 0 each frame brings one dot, so the two steps below give exactly two.
    spawner->spawnRate = 0;
    spawner->dotLineThreshold1 = 100;
    spawner->dotLineThreshold2 = 50;
    app.t.Step(2);
    spawner->spawnRate = 1000;  // the third and last dot comes in the next frame
    app.t.Step();
    ASSERT_EQ(spawner->SpawnedObjs().size(), 3u);
    struct Placed {
        base::Vec2 at;
        float alpha;
    };
    // Takes over the dots from their own flight: the animations have to go first, or they could
    // move or fade a dot again during the step. That step then lets the spawner work out the lines
    // from the new places.
    auto place = [&](std::vector<Placed> dots) {
        for (std::size_t i = 0; i < dots.size(); ++i) {
            SpawnObject* image = spawner->SpawnedObjs()[i].Get();
            UIAnimation::DestroyAllAnimations(image->GetObject());
            image->CG()->SetAlpha(dots[i].alpha);
            image->RectT()->SetAnchoredPosition(dots[i].at);
        }
        app.t.Step();
    };
    // Names each joined pair by the numbers of its two dots, so "0_2" joins the first and the
    // third.
    auto keys = [&] {
        std::vector<std::string> out;
        for (const auto& [key, line] : spawner->ActiveUiLines()) {
            out.push_back(std::to_string(key.first) + "_" + std::to_string(key.second));
        }
        return out;
    };

    // Dots 0 and 1 are 100 apart, 0 and 2 are 75, and 1 and 2 are 125. Only 75 is below the
    // threshold of 100, and its strength is (100 - 75) / (100 - 50) = 0.5.
    place({{{0, 0}, 1}, {{100, 0}, 1}, {{0, 75}, 1}});
    EXPECT_EQ(keys(), (std::vector<std::string>{"0_2"})) << "exactly the threshold apart is not close";
    UILine* line = spawner->ActiveUiLines().at({0, 2}).Get();
    EXPECT_NEAR(line->Color().a, 0.5f, 1e-4f) << "halfway between the thresholds";
    EXPECT_EQ(line->LinePoints(), (std::vector<base::Vec2>{{0, 0}, {0, 75}}));

    // At 60 apart the strength is (100 - 60) / 50 = 0.8; with opacities of 1 and 0.5 the line is
    // drawn at 0.4.
    place({{{0, 0}, 1}, {{60, 0}, 0.5f}, {{0, 300}, 1}});
    EXPECT_EQ(keys(), (std::vector<std::string>{"0_1"})) << "a pair out of range loses its line in that frame";
    UILine* second = spawner->ActiveUiLines().at({0, 1}).Get();
    EXPECT_NEAR(second->Color().a, 0.4f, 1e-4f) << "strength 0.8 times the dots' opacities";
    EXPECT_EQ(second->LinePoints(), (std::vector<base::Vec2>{{0, 0}, {60, 0}}));

    // The pair 0 and 2 is close again at 90. Comparing pointers shows that its line is the very
    // object freed in the placement before, not a new one.
    place({{{0, 0}, 1}, {{300, 0}, 1}, {{0, 90}, 1}});
    EXPECT_EQ(keys(), (std::vector<std::string>{"0_2"}));
    EXPECT_EQ(spawner->ActiveUiLines().at({0, 2}).Get(), line) << "a freed line serves the next close pair";
    EXPECT_EQ(line->LinePoints(), (std::vector<base::Vec2>{{0, 0}, {0, 90}}));

    // The places stay as they were and only the third dot's opacity drops to 0, so the pair is
    // kept while its line's strength of 0.2 is multiplied down to 0.
    place({{{0, 0}, 1}, {{300, 0}, 1}, {{0, 90}, 0}});
    EXPECT_EQ(keys(), (std::vector<std::string>{"0_2"})) << "a dot back in the pool keeps its lines";
    EXPECT_EQ(line->Color().a, 0) << "drawn with its opacity, none while it waits";
}

TEST_F(EffectTest, LightBarsKeepToFreeLanesAndGiveThemBack) {
    // The first lane lies at minus the offset; the others come in pairs at plus and minus (200,
    // 400, ... - offset), as long as they stay within half of the last argument. In the second
    // case 200 - 50 = 150 fits within 300, but 400 - 50 = 350 does not.
    EXPECT_EQ(PhaseCircleImage::InitializeYs(100, 0, 1000), (std::vector<float>{0, -200, 200, -400, 400}));
    EXPECT_EQ(PhaseCircleImage::InitializeYs(100, 50, 600), (std::vector<float>{-50, -150, 150}));
    EXPECT_EQ(PhaseCircleImage::InitializeYs(0, 30, 700), (std::vector<float>{-30})) << "no spacing, one lane";

    Object* parent = Parent("Bars");
    auto* bar = Template<PhaseCircleImage>("Bar", {40, 200});
    // The next pair would lie at 2000 above and below, far outside half the canvas height of 960.
    bar->spacing = 1000;  // one lane a side: y 0 on the right, −leftYOffset on the left
    bar->leftYOffset = 0;
    bar->minSpeed = bar->maxSpeed = 300;
    auto* spawner = parent->AddComponent<ObjectSpawner>();
    spawner->spawnObjectTemplate = bar;
    // A bar is tried in every frame, so six frames bring six attempts for two lanes.
    spawner->spawnRate = 0;
    app.t.Step(6);
    const ObjectPool& pool = *spawner->SpawnObjectPool();
    EXPECT_LE(Live(pool), 2) << "a bar finds its side's lane taken and goes straight back";
    // An empty list means that a side's only lane is in use, so at least one bar must be on its
    // way.
    EXPECT_TRUE(PhaseCircleImage::StartingRightYs()->empty() || PhaseCircleImage::StartingLeftYs()->empty());
    // The long interval holds back new bars while those in flight finish. At 300 units a second,
    // 10 seconds cover 3,000 units, well over the canvas width of 1080 and the bar's own size.
    spawner->spawnRate = 1000;
    app.t.StepSeconds(10);
    EXPECT_EQ(Live(pool), 0) << "every bar crossed and went home";
    // Each list holds its lane exactly once: none was lost, and none was given back twice by the
    // bars that turned straight round.
    EXPECT_EQ(*PhaseCircleImage::StartingRightYs(), (std::vector<float>{0}));
    EXPECT_EQ(*PhaseCircleImage::StartingLeftYs(), (std::vector<float>{0}));
}

TEST_F(EffectTest, ASlowDropThatShrinksAwayStopsAndLeavesOnlyAfterItsTrail) {
    Object* parent = Parent("Rain");
    auto* drop = Template<RainDropSlow>("Drop");
    Object* trail = Object::Create("Trail", holder);
    auto* trailImage = trail->AddComponent<engine::Image>();
    trailImage->SetColor({0.2f, 0.4f, 0.6f, 0.8f});
    drop->rainDropTemplate = trailImage;
    drop->minSize = drop->maxSize = 40;
    // With 100 seconds to fall, only the shrinking can end this drop's flight within the test.
    drop->minDuration = drop->maxDuration = 100;
    drop->shrinkRate = 10;        // 40 to 30 in one second
    drop->minShrinkSize = 30;
    drop->rainDropSpacing = 0.25f;
    drop->rainDropStayDuration = 1;
    drop->rainDropFadeDuration = 1;
    auto* spawner = parent->AddComponent<ObjectSpawner>();
    spawner->spawnObjectTemplate = drop;
    // One drop comes in the first frame and no other follows, so the pool's first image is the one
    // to watch.
    spawner->spawnRate = 1000;
    app.t.Step();
    RainDropSlow* falling = spawner->SpawnObjectPool()->PoolObjects()[0]->GetObject().GetComponent<RainDropSlow>();
    // Just past the one second that shrinking from 40 to 30 takes, so the drop has stopped by now.
    app.t.StepSeconds(1.1);
    const base::Vec2 stopped = falling->RectT()->AnchoredPosition();
    const std::size_t trailLeft = falling->ActiveDrops();
    EXPECT_GE(trailLeft, 3u);
    EXPECT_LE(trailLeft, 5u) << "a drop every quarter second, and at most one more as it stops";
    ASSERT_NE(RainDropSlow::RainDropPool(), nullptr);
    // Now at about 2.1 seconds. A trail drop lasts 1 second at rest and 1 fading, so the first,
    // left at about 0.25, would go at about 2.25. The count must therefore be unchanged.
    app.t.StepSeconds(1);
    EXPECT_EQ(falling->RectT()->AnchoredPosition(), stopped) << "it stays where it stopped";
    EXPECT_EQ(falling->ActiveDrops(), trailLeft) << "no more trail once stopped";
    EXPECT_EQ(Live(*spawner->SpawnObjectPool()), 1) << "waits for its trail";
    // Now at about 3.6 seconds. The last trail drop, left as the falling one stopped at about 1
    // second, was due to fade out by about 3.1.
    app.t.StepSeconds(1.5);
    EXPECT_EQ(falling->ActiveDrops(), 0u);
    EXPECT_EQ(Live(*spawner->SpawnObjectPool()), 0) << "gone once the last trail drop has faded";

    // The trail pool is reached through the class and not through one drop, so it must not outlive
    // the effect that used it.
    Object::Destroy(parent);
    app.t.Step();
    EXPECT_EQ(RainDropSlow::RainDropPool(), nullptr) << "the shared trail pool goes with the drops";
}

TEST_F(EffectTest, APhaseImageMovesBetweenItsColoursAndKeepsItsOneColour) {
    const base::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, grey{0.5f, 0.5f, 0.5f, 1};
    struct Case {
        const char* name;
        std::vector<base::Color> colors;
        bool changes;
    };
    const Case cases[] = {
        {"no colours: the image keeps its own", {}, false},
        {"one colour: set once, then kept", {blue}, false},
        {"two colours: it alternates", {red, blue}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object* object = Object::Create("Glow", app.canvas);
        auto* image = object->AddComponent<engine::Image>();
        // Grey is in none of the lists, so a colour that was set can be told from one that was
        // left alone.
        image->SetColor(grey);
        auto* phase = object->AddComponent<PhaseImage>();
        phase->colors = c.colors;
        phase->stayDuration = 1;
        phase->phaseDuration = 1;
        phase->animationCurve = engine::Curve::Linear();
        app.t.Step();
        const base::Color first = image->Color();
        if (c.colors.empty()) {
            EXPECT_EQ(first, grey);
        } else {
            EXPECT_NE(std::find(c.colors.begin(), c.colors.end(), first), c.colors.end()) << "starts on one of its own";
        }
        // Red and blue parts are enough to tell the colours used here apart: red gives (1, 0) and
        // blue gives (0, 1).
        std::set<std::pair<float, float>> seen;  // (red, blue) of each colour rested on
        for (int rest = 0; rest < 6; ++rest) {
            // One stay and one change take 1 + 1 = 2 seconds, so each sample falls at the same
            // point of the cycle, and six samples cover several changes.
            app.t.StepSeconds(2);
            seen.insert({image->Color().r, image->Color().b});
        }
        EXPECT_EQ(seen.size() > 1, c.changes);
        if (!c.changes) {
            EXPECT_EQ(image->Color(), first);
        }
        EXPECT_EQ(app.Problems(), std::vector<std::string>{});
        Object::Destroy(object);
        app.t.Step();
    }
}

/// Each kind of image, made on a plain transform, and its flight begun directly.
template <typename T>
std::string FlightOnAPlainTransform(Object* parent) {
    // The last argument, false, is what makes the object without a rectangle transform. The
    // function only starts the flight and returns the line the log should hold; the caller looks
    // for it afterwards.
    Object* image = Object::Create(std::string("plain ") + engine::TypeOf<T>().name, parent, false);
    image->AddComponent<engine::Image>();
    T* kind = image->AddComponent<T>();
    // Clouds and leaves choose from a list of sprites. Each gets one, so that the missing
    // rectangle is the only thing wanting.
    if constexpr (std::is_same_v<T, CloudImage>) kind->cloudSprites.push_back(std::make_shared<engine::Sprite>());
    if constexpr (std::is_same_v<T, LeafImage>) {
        kind->image = image->GetComponent<engine::Image>();
        kind->leafSprites.push_back(std::make_shared<engine::Sprite>());
    }
    // Called directly, since a spawner would refuse such an image before its flight began, as the
    // end of the test below shows.
    kind->Spawned();
    return "[" + engine::TypeOf<T>().name + "] on " + image->Name() + ": the object has no rectangle transform";
}

TEST_F(EffectTest, AnEffectOnAPlainTransformLogsAnErrorAndStops) {
    // The parent itself has a rectangle, so each error can only come from the image below it.
    Object* parent = Parent("Plain");
    const std::vector<std::string> expected = {
        FlightOnAPlainTransform<BubbleImage>(parent), FlightOnAPlainTransform<CircleImage>(parent),
        FlightOnAPlainTransform<CloudImage>(parent),  FlightOnAPlainTransform<DotImage>(parent),
        FlightOnAPlainTransform<LeafImage>(parent),   FlightOnAPlainTransform<RainDropFast>(parent),
        FlightOnAPlainTransform<RainDropSlow>(parent), FlightOnAPlainTransform<SnowFlake>(parent),
        FlightOnAPlainTransform<StarImage>(parent),   FlightOnAPlainTransform<PhaseCircleImage>(parent)};
    app.t.Step(3);
    for (const std::string& line : expected) EXPECT_TRUE(app.t.log.Contains(line)) << line;

    // A spawner of such images, and one that is itself on a plain transform, spawn nothing at all.
    Object* plainImage = Object::Create("plain star", holder, false);
    // Two separate causes are set up: here the spawner is in order but its template has no
    // rectangle; further down the template is in order but the spawner has none.
    auto* star = plainImage->AddComponent<StarImage>();
    auto* spawner = Object::Create("stars", parent)->AddComponent<BubbleSpawner>();
    spawner->spawnObjectTemplate = star;
    auto* plainSpawner = Object::Create("plain stars", parent, false)->AddComponent<ObjectSpawner>();
    plainSpawner->spawnObjectTemplate = Template<StarImage>("Star");
    app.t.Step(3);
    // No pool at all, rather than an empty one, shows that each spawner stopped before it prepared
    // anything. The log must name the object at fault: the template in the first case, the spawner
    // itself in the second.
    EXPECT_EQ(spawner->SpawnObjectPool(), nullptr);
    EXPECT_EQ(plainSpawner->SpawnObjectPool(), nullptr);
    EXPECT_TRUE(app.t.log.Contains("[BubbleSpawner] on plain star: the object has no rectangle transform"));
    EXPECT_TRUE(app.t.log.Contains("[ObjectSpawner] on plain stars: the object has no rectangle transform"));
}

}  // namespace
}  // namespace Vexmoor::Words::Testing
