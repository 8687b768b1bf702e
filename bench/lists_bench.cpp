// The recyclable and expandable lists' frame cost while they scroll, over a short and a very long
// list: only the rows in sight hold views, so a frame should cost the same at either length.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/application.h"
#include "engine/register_types.h"
#include "engine/ui/canvas.h"
#include "framework/register_types.h"
#include "game/lists/text_lists.h"
#include "game/register_types.h"
#include "tests/support/test_app.h"
#include "ui/register_types.h"

namespace {

using Vexmoor::Words::TextRow;

// An application with the engine's, the framework's, the screens' and the word game's types, so
// that the shipped list widgets can be made by address under one canvas.
struct ListsBenchApp {
    test::TestApp t;
    engine::Object* canvas = nullptr;

    // The fixture's own application is dropped before its successor is built on the same platform,
    // so the two never live side by side. The types are registered before the first object is
    // made.
    ListsBenchApp() {
        t.app.reset();
        t.app = std::make_unique<engine::Application>(t.platform);
        engine::RegisterEngineTypes(t.app->Types());
        Vexmoor::RegisterFrameworkTypes(t.app->Types());
        Vexmoor::UI::RegisterScreensTypes(t.app->Types());
        Vexmoor::Words::RegisterWordGameTypes(t.app->Types());
        engine::InstallEngineSystems(*t.app, {t.files.AssetPath(), GLYPHWEAVE_BUILD_ASSETS, GLYPHWEAVE_SOURCE_ASSETS});
        canvas = engine::Object::Create("Canvas");
        canvas->AddComponent<engine::CanvasScaler>();
        canvas->AddComponent<engine::Canvas>();
        t.Step();
    }

    // Makes the widget at `address` and swaps its rows for `rows` numbered ones before any frame
    // runs, so the first layout works on the wanted length. The two steps then carry out that
    // layout. The widget must hold a `List` somewhere below its root, as the result is used
    // unchecked.
    template <typename List>
    List* Make(const char* address, int rows) {
        engine::Object* made = engine::Assets::Current().Instantiate(address, canvas);
        auto* list = made->GetComponentInChildren<List>();
        list->rows.clear();
        for (int i = 0; i < rows; ++i) list->rows.push_back({"Row " + std::to_string(i), "Details"});
        t.Step(2);
        return list;
    }
};

/// 60 units a frame, down and back over 6,000 units, with a row always coming into sight.
template <typename List>
void Scroll(benchmark::State& state, ListsBenchApp& app, List& list) {
    auto* scroll = list.template GetComponent<engine::ScrollRect>();
    engine::RectTransform* content = scroll->Content();
    // The height that does not fit the viewport is the whole way the content can travel. It has to
    // be at least 8,000 units for the positions below to stay within 0 and 1.
    const float hidden = content->Rect().height - scroll->Viewport()->Rect().height;
    float moved = 0;
    for (auto _ : state) {
        moved += 60;
        const float offset = std::fmod(moved, 12000.0f);
        // A triangle wave between 2,000 and 8,000: after 60 units moved y is 2,060, at 6,000 it
        // turns at 8,000, and at 6,060 it is back at 7,940.
        const float y = 2000 + (offset < 6000 ? offset : 12000 - offset);
        // The normalized position is 1 at the top and 0 at the bottom, hence the subtraction: with
        // 10,000 units hidden, y = 2,500 gives 0.75.
        scroll->SetVerticalNormalizedPosition(1 - y / hidden);
        app.t.Step();
    }
    // Rows in view against row objects in the pool: neither should grow with the list's length if
    // views are reused.
    state.counters["views"] = static_cast<double>(list.Handler()->ShownViewCount());
    state.counters["made"] = static_cast<double>(list.Handler()->listItemPool->PoolObjects().size());
}

void ScrollRecyclable(benchmark::State& state) {
    ListsBenchApp app;
    auto* list = app.Make<Vexmoor::Words::RecyclableTextList>("Widgets/RecyclableList", static_cast<int>(state.range(0)));
    Scroll(state, app, *list);
}
BENCHMARK(ScrollRecyclable)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

void ScrollExpandableWithARowGrown(benchmark::State& state) {
    ListsBenchApp app;
    auto* list = app.Make<Vexmoor::Words::ExpandableTextList>("Widgets/HelpList", static_cast<int>(state.range(0)));
    // Row 20 exists at both lengths. It is expanded and given a second of game time before the
    // timing starts, so the frames measured scroll a list with one row already changed and not the
    // expansion itself.
    list->Handler()->ExpandListItem(20, 190);
    app.t.StepSeconds(1);
    Scroll(state, app, *list);
}
BENCHMARK(ScrollExpandableWithARowGrown)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

/// Making the list: one placeholder per row and the first layout.
void SetUpRecyclable(benchmark::State& state) {
    // The application is built once, outside the loop. The time covers the whole of Make: the
    // widget's instantiation, the filling of its rows and its two steps.
    ListsBenchApp app;
    for (auto _ : state) {
        auto* list = app.Make<Vexmoor::Words::RecyclableTextList>("Widgets/RecyclableList", static_cast<int>(state.range(0)));
        // Removing the list is not part of the cost. The step lets the destruction take effect
        // before the next list is made, so that lists do not pile up under the canvas.
        state.PauseTiming();
        engine::Object::Destroy(&list->GetObject());
        app.t.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(SetUpRecyclable)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
