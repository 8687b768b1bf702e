// A frame of the word game's play field during a drag on the largest level: the crossword board,
// the letter wheel and the spelled word, with the finger crossing letters every frame or moving
// over one letter.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/support/bench_support.h"
#include "engine/ui/ui_system.h"
#include "game/board/word_board_grid.h"
#include "game/wheel/letter_wheel.h"
#include "game/wheel/selected_letters.h"
#include "tests/game/word_play_app.h"

namespace {

using Glyphweave::Testing::WordPlayApp;

using bench::NullRenderer;

struct PlayField {
    NullRenderer renderer;
    WordPlayApp play{&renderer};
    Glyphweave::ActiveLevel level;
    Glyphweave::WordBoardGrid* board = nullptr;
    Glyphweave::LetterWheel* wheel = nullptr;

    PlayField() {
        engine::Object* area = engine::Object::Create("BoardArea", play.canvas);
        area->Rect()->SetAnchors({0.04f, 0.5f}, {0.96f, 0.92f});
        area->Rect()->SetSizeDelta({0, 0});
        board = engine::Assets::Current().Instantiate("Game/WordBoardGrid", area)->GetComponent<Glyphweave::WordBoardGrid>();
        auto* spelled = play.Make<Glyphweave::SelectedLetters>("Game/SelectedLetters");
        spelled->RectT()->SetAnchors({0.5f, 0.43f}, {0.5f, 0.43f});
        wheel = play.Make<Glyphweave::LetterWheel>("Game/LetterWheel");
        wheel->RectT()->SetAnchors({0.5f, 0.2f}, {0.5f, 0.2f});
        play.t.Step(2);
        level = Glyphweave::Testing::MakeLevel(*engine::Assets::Current().ReadFile("levels/0962.json"));
        board->Initialize();
        board->Setup(level);
        wheel->Initialize();
        wheel->Setup(level);
        wheel->OnSelectedLettersUpdated.Subscribe(wheel, [spelled](const std::string& s) { spelled->SetSelectedLetters(s); });
        play.t.Step(30);
    }
    base::Vec2 Letter(std::size_t i) const {
        return play.ScreenOf(*wheel, wheel->LetterUIs()[i]->RectT()->AnchoredPosition());
    }
    void Send(platform::PointerEvent::Phase phase, base::Vec2 at) {
        play.t.input.queued.push_back(platform::PointerEvent{phase, 0, at});
    }
};

/// Runs one frame a measured iteration, the finger placed by `at` before each.
template <typename Where>
void Drag(benchmark::State& state, Where at) {
    PlayField field;
    field.Send(platform::PointerEvent::Phase::Down, field.Letter(0));
    field.play.t.Step();
    const std::uint64_t before = bench::Allocations();
    std::int64_t frames = 0;
    double slowest = 0;
    for (auto _ : state) {
        field.Send(platform::PointerEvent::Phase::Move, at(field, frames));
        field.play.t.clock.Advance(1.0 / 60.0);
        const auto start = std::chrono::steady_clock::now();
        field.play.t.app->Frame();
        slowest = std::max(slowest, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        ++frames;
    }
    state.counters["draw_calls"] = static_cast<double>(field.renderer.calls);
    state.counters["slowest_us"] = slowest;
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(std::max<std::int64_t>(frames, 1));
    state.counters["cells"] = static_cast<double>(field.board->BoardContainer()->ChildCount());
}

/// Each frame the finger reaches the next letter or goes back to the one before: the selection,
/// the line and the spelled word change every frame.
void DragAcrossLetters(benchmark::State& state) {
    Drag(state, [](PlayField& f, std::int64_t frame) { return f.Letter(frame % 2 == 0 ? 1 : 0); });
}
BENCHMARK(DragAcrossLetters)->Unit(benchmark::kMicrosecond);

/// The finger wanders over the middle of the wheel: only the line's end follows it.
void DragBetweenLetters(benchmark::State& state) {
    Drag(state, [](PlayField& f, std::int64_t frame) {
        const float wobble = static_cast<float>(frame % 40) * 3.0f;
        return f.play.ScreenOf(*f.wheel, {wobble - 60, 20 - wobble});
    });
}
BENCHMARK(DragBetweenLetters)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
