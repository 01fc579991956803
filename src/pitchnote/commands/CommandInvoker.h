/*
 * Owns the steps through two vectors used as stacks, so a step dropped from both is deleted.
 */
#pragma once

#include "pitchnote/commands/ICommand.h"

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

    int undoCount() const { return int(_undoBuffer.size()); }
    int redoCount() const { return int(_redoBuffer.size()); }

private:
    std::vector<std::unique_ptr<ICommand>> _undoBuffer;
    std::vector<std::unique_ptr<ICommand>> _redoBuffer;
    // True only during a step's undo or redo, not during its invoke.
    bool _replaying = false;
};

} // namespace pitchnote::commands
