/*
 * Records a move that has already happened: invoke only reads the frame's previous and current
 * points, and undo and redo set one or the other.
 */
#include "pitchnote/commands/MoveCommand.h"

#include "pitchnote/frames/IFrame.h"

namespace pitchnote::commands {

MoveCommand::MoveCommand(frames::IFrame *frame)
    : _frame(frame)
{
}

void MoveCommand::invoke()
{
    _from = _frame->previousPoint();
    _to = _frame->point();
}

void MoveCommand::undo()
{
    _frame->setPoint(_from.x(), _from.y());
}

void MoveCommand::redo()
{
    _frame->setPoint(_to.x(), _to.y());
}

} // namespace pitchnote::commands
