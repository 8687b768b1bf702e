// The UI's frame cost: a still screen, and making and destroying objects.
#include <benchmark/benchmark.h>

#include "bench/support/bench_support.h"
#include "engine/ui/layout.h"
#include "tests/engine/ui_fixture.h"

namespace {

using engine::Object;
using uitest::UiApp;

using bench::NullRenderer;

// The UI fixture with its application rebuilt around the counting renderer. The platform holds a
// plain pointer to `renderer`, so that member is declared before `ui` and outlives it.
struct BenchApp {
    NullRenderer renderer;
    UiApp ui;
    BenchApp() {
        // The renderer is exchanged while no application exists, so the new one sees only the new
        // renderer from its start.
        ui.t.app.reset();
        ui.t.platform.renderer = &renderer;
        ui.t.app = std::make_unique<engine::Application>(ui.t.platform);
        ui.t.app->AddSystem<engine::EventSystem>();
        ui.t.app->AddSystem<engine::UiSystem>();
    }
};

/// 2,000 objects: 50 rows in a vertical layout, each row a horizontal layout of 20 images and 19 texts.
void StillScreen(benchmark::State& state) {
    BenchApp bench;
    auto& ui = bench.ui;
    Object* canvas = UiApp::MakeCanvas("Canvas");
    Object* column = UiApp::MakeRect("Column", canvas, {1000, 1800});
    column->AddComponent<engine::VerticalLayoutGroup>()->SetChildControl(true, true);
    // The canvas and the column are the first two. A full row adds 40, itself and 39 children, so
    // 49 rows bring the count to 1,962; the last row then stops at 37 children to end on exactly
    // 2,000.
    int objects = 2;
    for (int r = 0; r < 50; ++r) {
        Object* row = UiApp::MakeRect("Row", column, {1000, 30});
        row->AddComponent<engine::HorizontalLayoutGroup>()->SetChildControl(true, true);
        ++objects;
        for (int i = 0; i < 39 && objects < 2000; ++i, ++objects) {
            if (i % 2 == 0) {
                UiApp::MakeImage("Tile", row, {20, 20})->SetColor({0.9f, 0.8f, 0.6f, 1});
            } else {
                auto* text = UiApp::MakeRect("Label", row, {40, 20})->AddComponent<engine::Text>();
                text->SetFont(ui.font);
                text->SetFontSize(14);
                // With i below 39 the numbers never repeat: row 3, place 5 reads 305, so each
                // label has a text of its own.
                text->SetText(std::to_string(r * 100 + i));
            }
        }
    }
    ui.t.Step(3);  // settle: layout, first walk, glyphs drawn
    engine::UiSystem& system = ui.Ui();
    // Read after the settling steps, so that the differences taken at the end cover the timed
    // frames alone.
    const std::uint64_t walks = system.WalkCount(), passes = system.LayoutPassCount();
    // The local variable `bench` does not hide the namespace here: a name before `::` is looked up
    // among namespaces and types only.
    const std::uint64_t before = bench::Allocations();
    std::int64_t frames = 0;
    for (auto _ : state) {
        ui.t.clock.Advance(1.0 / 60.0);
        ui.t.app->Frame();
        ++frames;
    }
    const std::uint64_t allocated = bench::Allocations() - before;
    state.counters["objects"] = static_cast<double>(objects);
    // The renderer sets its count to zero at each frame's beginning, so this is the last frame's
    // number and not a sum.
    state.counters["draw_calls"] = static_cast<double>(bench.renderer.calls);
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(std::max<std::int64_t>(frames, 1));
    state.counters["walks"] = static_cast<double>(system.WalkCount() - walks);
    state.counters["layout_passes"] = static_cast<double>(system.LayoutPassCount() - passes);
    // A single allocation in any timed frame turns the whole run into an error, which makes this a
    // check as well as a measurement.
    if (allocated != 0) state.SkipWithError("a still frame allocated");
}
BENCHMARK(StillScreen)->Unit(benchmark::kMicrosecond);

/// Makes N images under one parent, draws a frame, destroys them and draws again.
void CreateAndDestroy(benchmark::State& state) {
    BenchApp bench;
    auto& ui = bench.ui;
    Object* canvas = UiApp::MakeCanvas("Canvas");
    const int count = static_cast<int>(state.range(0));
    std::vector<Object*> made(static_cast<std::size_t>(count));
    ui.t.Step();
    for (auto _ : state) {
        Object* holder = UiApp::MakeRect("Holder", canvas, {1000, 1000});
        for (int i = 0; i < count; ++i) {
            // Places run in 90 columns, 11 units apart, from -495 to 484, which keeps the 10-unit
            // images inside the 1,000-unit holder.
            made[static_cast<std::size_t>(i)] = UiApp::MakeImage("Item", holder, {10, 10}, {static_cast<float>(i % 90) * 11 - 495, 0})
                                                   ->GetObject()
                                                   .Parent();
        }
        ui.t.Step();
        // Walking up by index needs destroyed children to keep their places until the next step;
        // if they left at once, the indices would shift under the loop.
        for (int i = 0; i < count; ++i) Object::Destroy(holder->Child(static_cast<std::size_t>(i)));
        ui.t.Step();
        // The emptied holder goes too, so each iteration starts from the same bare canvas.
        Object::Destroy(holder);
        ui.t.Step();
    }
    state.SetItemsProcessed(state.iterations() * count);
    // A rate turned over gives seconds per object: 1,000 objects in 2 ms come out as 0.000002,
    // which is 2,000 ns.
    state.counters["ns_per_object"] = benchmark::Counter(static_cast<double>(state.iterations() * count),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(CreateAndDestroy)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
