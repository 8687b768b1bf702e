// The level map's frame cost while it scrolls, with a short and a very long game.
#include <benchmark/benchmark.h>

#include "engine/ui/scroll_rect.h"
#include "game/map/map_controller.h"
#include "tests/game/views_app.h"

namespace {

using Glyphweave::MapController;

/// Frames of the shipped map screen, shown, while its content moves by a finger's pace each frame
/// around the player's level halfway through the game.
void ScrollMap(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    Glyphweave::Testing::ViewsApp app(
        {{"CurrencyService", R"({"CurrencyTypes": [{"UniqueID": "Level", "DefaultValue": 0}, {"UniqueID": "Coins", "DefaultValue": 0}]})"}},
        levels);
    app.Complete(levels / 2);
    engine::Object* screen = app.MakeScreen("Game/MapScreen");
    app.t.Step();
    app.screens->Show("level", false, true);
    app.t.Step(2);
    auto* map = screen->GetComponentInChildren<MapController>();
    engine::RectTransform* content = map->GetComponent<engine::ScrollRect>()->Content();
    const float start = content->AnchoredPosition().y;
    float moved = 0;
    for (auto _ : state) {
        // 40 units a frame, back and forth over 4,000 units: new rows come into sight all the time.
        moved += 40;
        const float offset = std::fmod(moved, 8000.0f);
        content->SetAnchoredPosition({0, start + (offset < 4000 ? offset : 8000 - offset)});
        app.t.Step();
    }
    state.counters["shown"] = static_cast<double>(map->scrollList->ShownCount());
    state.counters["made"] = static_cast<double>(map->scrollList->CreatedCount());
    state.counters["draws"] = static_cast<double>(app.t.renderer.draws.size());
}
BENCHMARK(ScrollMap)->Arg(1000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
