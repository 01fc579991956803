#pragma once

#include "pitchnote/commands/ICommand.h"
#include "pitchnote/frames/ElementSnapshot.h"

namespace pitchnote::frames {
class IFrame;
}

namespace pitchnote::commands {

// A property change: the item's whole property set before and after it.
class PropertyChangeCommand : public ICommand
{
public:
    explicit PropertyChangeCommand(frames::IFrame *frame);

    void invoke() override;
    void undo() override;
    void redo() override;

private:
    frames::IFrame *_frame;
    frames::ElementSnapshot _before;
    frames::ElementSnapshot _after;
};

} // namespace pitchnote::commands
