#pragma once

#include "pitchnote/commands/ICommand.h"
#include "pitchnote/commands/ItemStack.h"

namespace pitchnote::frames {
class FrameBase;
}

namespace pitchnote::commands {

// Takes a created item out; undo puts it back where it was in the stacking order.
class RemoveCommand : public ICommand
{
public:
    explicit RemoveCommand(frames::FrameBase *frame);

    void invoke() override;
    void undo() override;
    void redo() override;

private:
    frames::FrameBase *_frame;
    ItemStack *_container = nullptr;
    int _index = -1;
};

} // namespace pitchnote::commands
