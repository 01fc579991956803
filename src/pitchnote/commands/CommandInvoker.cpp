/*
 * Keeps the undo and redo stacks and moves a command from one to the other as it is replayed.
 * _replaying is set while a command's undo() or redo() runs, so a nested undo or redo returns at
 * once. The change callback runs after the stacks are settled.
 */
#include "pitchnote/commands/CommandInvoker.h"

#include <QtGlobal>

namespace pitchnote::commands {

void CommandInvoker::invoke(std::unique_ptr<ICommand> command)
{
    // A step recorded while a step is replayed would corrupt both stacks.
    Q_ASSERT(!_replaying);
    if (!command || _replaying)
        return;
    command->invoke();
    // Undone commands expect the board as it was before this new one, so they can't be replayed
    // after it.
    _redoBuffer.clear();
    _undoBuffer.push_back(std::move(command));
    announceChange();
}

void CommandInvoker::undo()
{
    if (_undoBuffer.empty() || _replaying)
        return;
    // Held here while it runs, since it belongs to neither stack until its replay is over.
    std::unique_ptr<ICommand> command = std::move(_undoBuffer.back());
    _undoBuffer.pop_back();
    _replaying = true;
    command->undo();
    _replaying = false;
    _redoBuffer.push_back(std::move(command));
    announceChange();
}

void CommandInvoker::redo()
{
    if (_redoBuffer.empty() || _replaying)
        return;
    std::unique_ptr<ICommand> command = std::move(_redoBuffer.back());
    _redoBuffer.pop_back();
    _replaying = true;
    command->redo();
    _replaying = false;
    _undoBuffer.push_back(std::move(command));
    announceChange();
}

void CommandInvoker::reset()
{
    _undoBuffer.clear();
    _redoBuffer.clear();
    announceChange();
}

void CommandInvoker::announceChange() const
{
    if (_changed)
        _changed();
}

} // namespace pitchnote::commands
