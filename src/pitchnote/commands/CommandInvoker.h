#pragma once

#include "pitchnote/commands/ICommand.h"

#include <functional>
#include <memory>
#include <vector>

namespace pitchnote::commands {

// The board's history: unbounded undo and redo stacks.
class CommandInvoker
{
public:
    void invoke(std::unique_ptr<ICommand> command);
    void undo();
    void redo();
    void reset();

    // Told after every step recorded, undone or redone, and after the history is emptied.
    void setChangeHandler(std::function<void()> handler) { _changed = std::move(handler); }

    int undoCount() const { return int(_undoBuffer.size()); }
    int redoCount() const { return int(_redoBuffer.size()); }

private:
    void announceChange() const;

    std::vector<std::unique_ptr<ICommand>> _undoBuffer;
    std::vector<std::unique_ptr<ICommand>> _redoBuffer;
    bool _replaying = false;
    std::function<void()> _changed;
};

} // namespace pitchnote::commands
