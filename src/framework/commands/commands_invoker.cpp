/*
 * Runs commands as coroutines spread over frames and undoes them from a shared history. The public
 * calls just start a routine; the execute routines perform a command, wait for its process and
 * pass it to AddToHistory, which keeps it if it can be undone. The reject routines read that same
 * history from its newest end. Routines started by separate calls can interleave wherever one
 * waits, so the history may change across a co_await, and no iterator or reference into it may be
 * held over one.
 */
#include "framework/commands/commands_invoker.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "base/log.h"

namespace Vexmoor {

std::string CommandName::Name() const {
    // The compiler's name of the dynamic type, the nearest counterpart of a class's own name.
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // On failure the status is non-zero and the mangled name stands in. The text is copied into
    // the string here, before its buffer is freed.
    std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
    std::free(demangled);  // NOLINT: the demangler's buffer is malloc'd
    const auto templateStart = name.find('<');
    // Looking back from the first '<' keeps scopes inside template arguments out of the search:
    // "Vexmoor::Foo<ns::Bar>" gives "Foo<ns::Bar>", not "Bar>". Without a '<' the whole name is
    // searched.
    const auto lastScope = name.rfind("::", templateStart);
    return lastScope == std::string::npos ? name : name.substr(lastScope + 2);
}

engine::Routine BaseCommand::ExecuteProcessRoutine() { co_await engine::NextFrame{}; }

void MacroCommand::Execute() {
    for (const auto& command : _commands) command->Execute();
}

void MacroCommand::Reject() {
    for (const auto& command : _commands) {
        // The cast goes sideways between two bases, so it depends on the member's dynamic type;
        // members that are not undoable are skipped. The members' own reject processes are not
        // started.
        if (auto* undoable = dynamic_cast<IRejectCommand*>(command.get())) undoable->Reject();
    }
}

engine::Routine MacroCommand::RejectProcessRoutine() { co_await engine::NextFrame{}; }

void CommandsInvoker::Describe(engine::TypeBuilder<CommandsInvoker>& b) {
    b.Field("_maxHistoryLen", &CommandsInvoker::_maxHistoryLen);
}

// With a bound of 3 and three entries, the oldest goes and the new one makes three again. The
// emptiness test matters for a bound of 0: 0 >= 0 holds on an empty list, where pop_front would be
// undefined.
void CommandsInvoker::AddToHistory(const std::shared_ptr<BaseCommand>& command) {
    auto undoable = std::dynamic_pointer_cast<IRejectCommand>(command);
    if (!undoable) return;
    // One add removes at most one entry, so a history longer than a lowered bound keeps its length.
    if (!_commandsHistory.empty() && HistoryLen() >= _maxHistoryLen) _commandsHistory.pop_front();
    _commandsHistory.push_back(std::move(undoable));
}

void CommandsInvoker::Execute(std::shared_ptr<BaseCommand> command, CommandCallback callback) {
    StartRoutine(ExecuteRoutine(std::move(command), std::move(callback)));
}

void CommandsInvoker::BatchExecute(std::vector<std::shared_ptr<BaseCommand>> commands, CommandCallback callback) {
    StartRoutine(BatchExecuteRoutine(std::move(commands), std::move(callback)));
}

void CommandsInvoker::RejectLast(CommandCallback callback) { StartRoutine(RejectLastRoutine(std::move(callback))); }

void CommandsInvoker::RejectAll(CommandCallback callback) { StartRoutine(RejectAllRoutine(false, std::move(callback))); }

void CommandsInvoker::BatchRejectAll(CommandCallback callback) {
    StartRoutine(RejectAllRoutine(true, std::move(callback)));
}

engine::Routine CommandsInvoker::ExecuteRoutine(std::shared_ptr<BaseCommand> command, CommandCallback callback) {
    command->Execute();
    auto process = command->ExecuteProcessRoutine();
    co_await process;
    // Recorded only once the process has ended, so a RejectLast that runs during the wait cannot
    // reach this command yet.
    AddToHistory(command);
    base::Log::Info("Command {} executed!", command->Name());
    co_await engine::NextFrame{};
    if (callback) callback();
}

engine::Routine CommandsInvoker::BatchExecuteRoutine(std::vector<std::shared_ptr<BaseCommand>> commands,
                                                     CommandCallback callback) {
    for (const auto& command : commands) {
        command->Execute();
        base::Log::Info("BatchRun, Command {} executed!", command->Name());
        auto process = command->ExecuteProcessRoutine();
        co_await process;
        AddToHistory(command);
    }
    co_await engine::NextFrame{};
    if (callback) callback();
}

engine::Routine CommandsInvoker::RejectLastRoutine(CommandCallback callback) {
    if (!_commandsHistory.empty()) {
        const auto command = _commandsHistory.back();
        command->Reject();
        // Removed before the wait, so that a second RejectLast started meanwhile takes the next
        // older command instead of undoing this one twice. The local shared_ptr keeps the command
        // alive for its process and the log line.
        _commandsHistory.pop_back();
        auto process = command->RejectProcessRoutine();
        co_await process;
        base::Log::Info("Command {} rejected!", command->Name());
    }
    co_await engine::NextFrame{};
    if (callback) callback();
}

engine::Routine CommandsInvoker::RejectAllRoutine(bool batch, CommandCallback callback) {
    // The walk covers the history as it stood when it began, newest first.
    const std::vector<std::shared_ptr<IRejectCommand>> newestFirst(_commandsHistory.rbegin(), _commandsHistory.rend());
    // The copied shared pointers keep the loop valid and its commands alive even if the history is
    // cleared or trimmed during a wait.
    for (const auto& command : newestFirst) {
        command->Reject();
        auto process = command->RejectProcessRoutine();
        co_await process;
        base::Log::Info("{}Command {} rejected!", batch ? "BatchRun, " : "", command->Name());
    }
    co_await engine::NextFrame{};
    if (batch) _commandsHistory.clear();
    if (callback) callback();
}

}  // namespace Vexmoor
