/*
 * Remembers the stack and index of an item already added, so undo can remove it and redo can
 * return it there.
 */
#include "pitchnote/commands/AddCommand.h"

#include "pitchnote/commands/ItemStack.h"
#include "pitchnote/frames/FrameBase.h"

namespace pitchnote::commands {

AddCommand::AddCommand(frames::FrameBase *frame)
    : _frame(frame)
{
}

void AddCommand::invoke()
{
    // Without an ItemStack as parent, undo and redo do nothing.
    _container = dynamic_cast<ItemStack *>(_frame->parentItem());
    _index = _container ? _container->indexOf(_frame) : -1;
}

void AddCommand::undo()
{
    if (_container)
        _container->removeFrame(_frame);
}

void AddCommand::redo()
{
    if (_container)
        _container->addFrameAt(_frame, _index);
}

} // namespace pitchnote::commands
