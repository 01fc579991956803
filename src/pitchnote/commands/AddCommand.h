#pragma once

#include "pitchnote/commands/ICommand.h"
#include "pitchnote/commands/ItemStack.h"

namespace pitchnote::frames {
class FrameBase;
}

namespace pitchnote::commands {

// A created item: undo takes it out, redo puts it back at its place in the stacking order.
class AddCommand : public ICommand
{
public:
    explicit AddCommand(frames::FrameBase *frame);

    void invoke() override;
    void undo() override;
    void redo() override;

private:
    frames::FrameBase *_frame;
    ItemStack *_container = nullptr;
    int _index = -1;
};

} // namespace pitchnote::commands
