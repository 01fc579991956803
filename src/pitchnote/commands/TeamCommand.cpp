/*
 * Undoes and redoes a change of a layer by emptying it and adding back a saved list of its items,
 * bottom to top.
 */
#include "pitchnote/commands/TeamCommand.h"

#include "pitchnote/commands/ItemStack.h"

#include <utility>

namespace pitchnote::commands {

TeamCommand::TeamCommand(ItemStack *layer, QString team)
    : _layer(layer)
    , _team(std::move(team))
    , _before(layer->frames())
{
}

void TeamCommand::invoke()
{
    _after = _layer->frames();
}

void TeamCommand::undo()
{
    restore(_before);
}

void TeamCommand::redo()
{
    restore(_after);
}

void TeamCommand::restore(const QList<frames::FrameBase *> &frames)
{
    // Counting down keeps the indexes still to visit valid while items are taken out.
    for (int index = _layer->count() - 1; index >= 0; --index)
        _layer->removeMemberAt(index, _team);
    for (frames::FrameBase *frame : frames)
        _layer->addFrame(frame);
}

} // namespace pitchnote::commands
