#include "pitchnote/commands/PropertyChangeCommand.h"

#include "pitchnote/frames/IFrame.h"

namespace pitchnote::commands {

PropertyChangeCommand::PropertyChangeCommand(frames::IFrame *frame)
    : _frame(frame)
{
}

void PropertyChangeCommand::invoke()
{
    _before = _frame->previousProperties();
    _after = _frame->getProperties();
}

void PropertyChangeCommand::undo()
{
    _frame->setProperties(_before.node());
}

void PropertyChangeCommand::redo()
{
    _frame->setProperties(_after.node());
}

} // namespace pitchnote::commands
