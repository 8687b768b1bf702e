// The connected dots' late step: every pair of dots measured and its line kept, hidden or shown.
#include <benchmark/benchmark.h>

#include "bench/support/bench_support.h"
#include "engine/core/random.h"
#include "game/effects/object_spawner.h"
#include "game/effects/spawn_object.h"
#include "game/kit/ui_animation.h"
#include "game/widgets/ui_line.h"
#include "tests/game/word_play_app.h"

namespace {

using engine::Object;
using Glyphweave::Testing::WordPlayApp;
using Vexmoor::Words::ConnectionSpawner;
using Vexmoor::Words::DotImage;

/// `dots` dots scattered over a 1080 × 1920 screen, still, with the usual thresholds.
void ConnectedDots(benchmark::State& state) {
    // The play field keeps a pointer to this renderer, so the renderer is declared first and is
    // destroyed last.
    bench::NullRenderer renderer;
    WordPlayApp play{&renderer};
    Object* parent = Object::Create("Dots", play.canvas);
    parent->Rect()->SetAnchors({0, 0}, {1, 1});
    parent->Rect()->SetSizeDelta({0, 0});
    Object* holder = Object::Create("Templates", parent);
    // Both templates hang under an inactive object, so neither is itself a dot or a line on the
    // screen.
    holder->SetActive(false);
    Object* dotObject = Object::Create("Dot", holder);
    dotObject->Rect()->SetSizeDelta({12, 12});
    dotObject->AddComponent<engine::Image>();
    auto* dot = dotObject->AddComponent<DotImage>();
    auto* line = Object::Create("Line", holder)->AddComponent<Vexmoor::Words::UILine>();
    auto* spawner = parent->AddComponent<ConnectionSpawner>();
    spawner->spawnObjectTemplate = dot;
    spawner->uiLineTemplate = line;
    // The rate serves as a wait between spawns: at 0 the steps below, one per wanted dot, fill the
    // spawner, and the huge value set afterwards keeps new dots from joining while the frames are
    // timed.
    spawner->spawnRate = 0;
    const auto dots = static_cast<int>(state.range(0));
    play.t.Step(dots);
    spawner->spawnRate = 1e9f;
    for (const auto& made : spawner->SpawnedObjs()) {
        Vexmoor::Words::SpawnObject* image = made.Get();
        // A dot's animations go before its alpha and place are set by hand, as a running one could
        // write over both.
        Vexmoor::Words::UIAnimation::DestroyAllAnimations(image->GetObject());
        image->CG()->SetAlpha(1);
        image->RectT()->SetAnchoredPosition({engine::Random::Range(-540.0f, 540.0f), engine::Random::Range(-960.0f, 960.0f)});
    }
    // One whole step takes in the new places before the allocation count is read, so its work is
    // not charged to the timed calls.
    play.t.Step();
    const std::uint64_t before = bench::Allocations();
    std::int64_t steps = 0;
    for (auto _ : state) {
        // Called directly instead of through a frame, so that layout and drawing stay out of the
        // time.
        spawner->OnLateFrame();
        ++steps;
    }
    // Each pair counts once: 20 dots make 190 pairs and 60 make 1,770.
    state.counters["pairs"] = static_cast<double>(dots) * (dots - 1) / 2;
    state.counters["lines"] = static_cast<double>(spawner->ActiveUiLines().size());
    state.counters["allocations_per_step"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(std::max<std::int64_t>(steps, 1));
}
BENCHMARK(ConnectedDots)->Arg(20)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
