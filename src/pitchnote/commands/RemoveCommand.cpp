/*
 * Takes an item out of the stack that is its parent and puts it back at the index it had.
 */
#include "pitchnote/commands/RemoveCommand.h"

#include "pitchnote/commands/ItemStack.h"
#include "pitchnote/frames/FrameBase.h"

namespace pitchnote::commands {

RemoveCommand::RemoveCommand(frames::FrameBase *frame)
    : _frame(frame)
{
}

void RemoveCommand::invoke()
{
    _container = dynamic_cast<ItemStack *>(_frame->parentItem());
    // With no such parent _container is null, so undo and redo do nothing either.
    if (!_container)
        return;
    // Read before the removal, while the item still has a place.
    _index = _container->indexOf(_frame);
    _container->removeFrame(_frame);
}

void RemoveCommand::undo()
{
    if (_container)
        _container->addFrameAt(_frame, _index);
}

void RemoveCommand::redo()
{
    if (_container)
        _container->removeFrame(_frame);
}

} // namespace pitchnote::commands
