/*
 * Saves the element of every item in a layer before and after a change and writes one of the two
 * sets back; the items themselves are neither added nor removed.
 */
#include "pitchnote/commands/TeamPropertyCommand.h"

#include "pitchnote/commands/ItemStack.h"
#include "pitchnote/frames/FrameBase.h"

namespace pitchnote::commands {

// take() runs during initialisation and reads _layer, so _layer must stay declared before _before
// in the class.
TeamPropertyCommand::TeamPropertyCommand(ItemStack *layer, QString team)
    : _layer(layer)
    , _team(std::move(team))
    , _before(take())
{
}

void TeamPropertyCommand::invoke()
{
    _after = take();
}

void TeamPropertyCommand::undo()
{
    restore(_before);
}

void TeamPropertyCommand::redo()
{
    restore(_after);
}

TeamPropertyCommand::Snapshot TeamPropertyCommand::take() const
{
    Snapshot snapshot;
    snapshot.reserve(size_t(_layer->count()));
    for (frames::FrameBase *frame : _layer->frames())
        snapshot.emplace_back(frame, frames::ElementSnapshot::of(frame->getData().node()));
    return snapshot;
}

void TeamPropertyCommand::restore(const Snapshot &snapshot)
{
    for (const auto &[frame, element] : snapshot)
        frame->setData(element.toElement().node());
}

} // namespace pitchnote::commands
