#pragma once

namespace pitchnote::commands {

// One undoable step.
class ICommand
{
public:
    virtual ~ICommand() = default;
    virtual void invoke() = 0;
    virtual void undo() = 0;
    virtual void redo() = 0;
};

} // namespace pitchnote::commands
