#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace Vexmoor {

/// What every command shows of itself; a shared base, so that an undoable command has one name.
class CommandName {
public:
    virtual ~CommandName() = default;
    /// The command's class name without its namespace.
    virtual std::string Name() const;
};

/// A command with an immediate effect and a frame-stepped process that runs after it.
class BaseCommand : public virtual CommandName {
public:
    /// Waits one frame.
    virtual engine::Routine ExecuteProcessRoutine();
    virtual void Execute() = 0;
};

/// A command that can be undone ("rejected").
class IRejectCommand : public virtual CommandName {
public:
    virtual engine::Routine RejectProcessRoutine() = 0;
    virtual void Reject() = 0;
};

/// Runs its members as one command. Undoing undoes each undoable member, in the order they ran.
class MacroCommand : public BaseCommand, public IRejectCommand {
public:
    explicit MacroCommand(std::vector<std::shared_ptr<BaseCommand>> commands = {}) : _commands(std::move(commands)) {}
    void AddCommand(std::shared_ptr<BaseCommand> command) { _commands.push_back(std::move(command)); }
    /// The members' own processes are not run.
    void Execute() override;
    void Reject() override;
    /// Waits one frame.
    engine::Routine RejectProcessRoutine() override;

private:
    std::vector<std::shared_ptr<BaseCommand>> _commands;
};

using CommandCallback = std::function<void()>;

class ICommandsInvoker {
public:
    virtual ~ICommandsInvoker() = default;
    virtual void ClearHistory() = 0;
    virtual int HistoryLen() const = 0;
    virtual int MaxHistoryLen() const = 0;
    virtual void SetMaxHistoryLen(int value) = 0;
    virtual void RejectAll(CommandCallback callback = {}) = 0;
    virtual void RejectLast(CommandCallback callback = {}) = 0;
    virtual void Execute(std::shared_ptr<BaseCommand> command, CommandCallback callback = {}) = 0;
    virtual void BatchRejectAll(CommandCallback callback = {}) = 0;
    virtual void BatchExecute(std::vector<std::shared_ptr<BaseCommand>> commands, CommandCallback callback = {}) = 0;
};

/// Runs commands as routines of its object and keeps a bounded history of the undoable ones.
/// Each call starts a routine of its own at once; calls are not queued against each other. A
/// routine ends with the object, and its callback then never comes.
class CommandsInvoker : public engine::Component, public ICommandsInvoker {
public:
    /// The history bound; 0 or less keeps the last undoable command only.
    int _maxHistoryLen = 0;

    void ClearHistory() override { _commandsHistory.clear(); }
    int HistoryLen() const override { return static_cast<int>(_commandsHistory.size()); }
    int MaxHistoryLen() const override { return _maxHistoryLen; }
    /// Does not trim the history.
    void SetMaxHistoryLen(int value) override { _maxHistoryLen = value; }
    void RejectAll(CommandCallback callback = {}) override;
    void RejectLast(CommandCallback callback = {}) override;
    void Execute(std::shared_ptr<BaseCommand> command, CommandCallback callback = {}) override;
    void BatchRejectAll(CommandCallback callback = {}) override;
    void BatchExecute(std::vector<std::shared_ptr<BaseCommand>> commands, CommandCallback callback = {}) override;
    void OnDestroyed() override { _commandsHistory.clear(); }

    static void Describe(engine::TypeBuilder<CommandsInvoker>& b);

private:
    void AddToHistory(const std::shared_ptr<BaseCommand>& command);
    engine::Routine ExecuteRoutine(std::shared_ptr<BaseCommand> command, CommandCallback callback);
    engine::Routine BatchExecuteRoutine(std::vector<std::shared_ptr<BaseCommand>> commands, CommandCallback callback);
    engine::Routine RejectLastRoutine(CommandCallback callback);
    engine::Routine RejectAllRoutine(bool batch, CommandCallback callback);

    /// Oldest first.
    std::list<std::shared_ptr<IRejectCommand>> _commandsHistory;
};

}  // namespace Vexmoor
