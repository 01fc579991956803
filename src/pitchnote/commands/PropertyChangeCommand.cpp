/*
 * Records a change that has already been made: invoke only takes the two snapshots, and undo and
 * redo each hand a whole one back to the frame.
 */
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
    _after = frames::ElementSnapshot::of(_frame->getProperties().node());
}

void PropertyChangeCommand::undo()
{
    _frame->setProperties(_before.toElement().node());
}

void PropertyChangeCommand::redo()
{
    _frame->setProperties(_after.toElement().node());
}

} // namespace pitchnote::commands
