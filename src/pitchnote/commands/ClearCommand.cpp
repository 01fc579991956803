/*
 * Empties a layer and keeps its frames for undo; invoke() does the clearing itself.
 */
#include "pitchnote/commands/ClearCommand.h"

#include "pitchnote/commands/ItemStack.h"
#include "pitchnote/frames/FrameBase.h"

namespace pitchnote::commands {

ClearCommand::ClearCommand(ItemStack *layer)
    : _layer(layer)
{
}

void ClearCommand::invoke()
{
    _frames = _layer->frames();
    takeAllOut();
}

void ClearCommand::undo()
{
    // Anything still on the layer would otherwise end up beneath the returning frames.
    takeAllOut();
    for (frames::FrameBase *frame : _frames)
        _layer->addFrame(frame);
}

void ClearCommand::redo()
{
    takeAllOut();
}

void ClearCommand::takeAllOut()
{
    // Last to first, so removals don't shift the indexes still to be visited.
    for (int index = _layer->count() - 1; index >= 0; --index)
        _layer->removeFrameAt(index);
}

} // namespace pitchnote::commands
