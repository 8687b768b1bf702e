/*
 * Drives a CommandsInvoker through frames and checks its history of undoable commands. The
 * commands change a shared total, so the sum shows which of them ran or were undone. Work and
 * callbacks come with later frames, so a test calls the invoker and then steps before it looks.
 * Commands without an undo run like the others but stay out of the history.
 */
#include "framework/commands/commands_invoker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/register_types.h"
#include "tests/support/test_app.h"

namespace Vexmoor::Testing {
namespace {

/// Adds to a total; undoing takes it off again.
class AddCommand : public BaseCommand, public IRejectCommand {
public:
    AddCommand(int& total, int amount) : total(total), amount(amount) {}
    void Execute() override { total += amount; }
    void Reject() override { total -= amount; }
    // Takes one frame, the first of the two that RejectLast needs before its callback.
    engine::Routine RejectProcessRoutine() override { co_await engine::NextFrame{}; }

private:
    int& total;
    int amount;
};

/// Writes a line; there is nothing to undo.
class NoteCommand : public BaseCommand {
public:
    explicit NoteCommand(std::vector<std::string>& notes) : notes(notes) {}
    void Execute() override { notes.push_back("note"); }

private:
    std::vector<std::string>& notes;
};

struct InvokerGame {
    explicit InvokerGame(int maxHistory) {
        RegisterFrameworkTypes(t.app->Types());
        invoker = engine::Object::Create("Commands")->AddComponent<CommandsInvoker>();
        invoker->_maxHistoryLen = maxHistory;
        t.Step();
    }
    std::shared_ptr<AddCommand> Add(int amount) { return std::make_shared<AddCommand>(total, amount); }
    /// Runs frames until the callback came; gives the number of frames it took.
    int RunUntil(const bool& done) {
        int frames = 0;
        // `done` is a reference, so the loop sees the callback set it. The limit of 100 frames
        // ends a run whose callback never comes.
        while (!done && frames < 100) {
            t.Step();
            ++frames;
        }
        return frames;
    }
    test::TestApp t;
    CommandsInvoker* invoker = nullptr;
    int total = 0;
};

// Each amount fills its own digit, so the total tells which commands count. Five adds give 11111,
// the bound of 3 keeps 100, 1000 and 10000, and RejectLast takes 10000 off to leave 1111. Each
// full undo after that takes off 100 + 1000.
TEST(CommandsInvoker, KeepsABoundedHistoryAndUndoesTheNewestFirst) {
    InvokerGame game(3);
    for (int amount : {1, 10, 100, 1000, 10000}) game.invoker->Execute(game.Add(amount));
    game.t.Step(3);
    EXPECT_EQ(game.total, 11111);
    EXPECT_EQ(game.invoker->HistoryLen(), 3);
    EXPECT_EQ(std::make_shared<AddCommand>(game.total, 0)->Name(), "AddCommand");
    EXPECT_TRUE(game.t.log.Contains("Command AddCommand executed!"));

    bool done = false;
    game.invoker->RejectLast([&] { done = true; });
    EXPECT_EQ(game.RunUntil(done), 2);  // its process, then one frame
    EXPECT_EQ(game.total, 1111);
    EXPECT_EQ(game.invoker->HistoryLen(), 2);

    // RejectAll leaves the history as it was, so doing it twice undoes twice.
    for (int i = 0; i < 2; ++i) {
        done = false;
        game.invoker->RejectAll([&] { done = true; });
        game.RunUntil(done);
    }
    EXPECT_EQ(game.total, 1111 - 2 * 1100);
    EXPECT_EQ(game.invoker->HistoryLen(), 2);
    done = false;
    // Unlike RejectAll, this empties the history as it undoes it.
    game.invoker->BatchRejectAll([&] { done = true; });
    game.RunUntil(done);
    EXPECT_EQ(game.total, 1111 - 3 * 1100);
    EXPECT_EQ(game.invoker->HistoryLen(), 0);
    EXPECT_TRUE(game.t.log.Contains("BatchRun, Command AddCommand rejected!"));

    // Lowering the bound does not trim: each add removes one entry at most.
    game.invoker->BatchExecute({game.Add(1), game.Add(1), game.Add(1)});
    game.t.Step(5);
    game.invoker->SetMaxHistoryLen(1);
    // Three entries stand against a bound of 1; this add drops one and appends one, so the length
    // stays 3.
    game.invoker->Execute(game.Add(1));
    game.t.Step(3);
    EXPECT_EQ(game.invoker->HistoryLen(), 3);
}

// Adding 2 pushes out 1, and adding 3 pushes out 2, so one entry remains even with a bound of 0.
// The note cannot be undone, so it neither enters the history nor pushes out the 3, and the total
// goes from 6 to 3.
TEST(CommandsInvoker, ABoundOfZeroKeepsTheLastUndoableCommandOnly) {
    InvokerGame game(0);
    std::vector<std::string> notes;
    for (int amount : {1, 2, 3}) game.invoker->Execute(game.Add(amount));
    game.invoker->Execute(std::make_shared<NoteCommand>(notes));
    game.t.Step(3);
    EXPECT_EQ(game.invoker->HistoryLen(), 1);
    EXPECT_EQ(notes.size(), 1u);
    EXPECT_TRUE(game.t.log.Contains("Command NoteCommand executed!"));
    game.invoker->RejectAll();
    game.t.Step(3);
    EXPECT_EQ(game.total, 3);  // only the 3 was undone
}

TEST(CommandsInvoker, RejectLastOnAnEmptyHistoryCallsBackAfterOneFrameAndLogsNothing) {
    InvokerGame game(3);
    game.t.log.Clear();
    bool done = false;
    game.invoker->RejectLast([&] { done = true; });
    // The callback must not run inside the call itself, even when there is nothing to undo.
    EXPECT_FALSE(done);
    EXPECT_EQ(game.RunUntil(done), 1);
    EXPECT_TRUE(game.t.log.Lines().empty());
}

TEST(CommandsInvoker, AMacroRunsAndUndoesItsMembersInOrderAndStopsWithItsObject) {
    InvokerGame game(5);
    std::vector<std::string> notes;
    auto macro = std::make_shared<MacroCommand>();
    macro->AddCommand(game.Add(5));
    macro->AddCommand(std::make_shared<NoteCommand>(notes));
    macro->AddCommand(game.Add(7));
    game.invoker->Execute(macro);
    game.t.Step(3);
    EXPECT_EQ(game.total, 12);
    EXPECT_EQ(notes.size(), 1u);
    EXPECT_EQ(macro->Name(), "MacroCommand");
    // A macro is a single history entry, so one RejectLast takes both adds back, from 12 to 0. The
    // note among its members has no undo and is passed over.
    game.invoker->RejectLast();
    game.t.Step(3);
    EXPECT_EQ(game.total, 0);

    bool called = false;
    game.invoker->Execute(game.Add(1), [&] { called = true; });
    // The object is destroyed before a frame has run, and the callback still pending on it is
    // never made.
    engine::Object::Destroy(&game.invoker->GetObject());
    game.t.Step(5);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace Vexmoor::Testing
