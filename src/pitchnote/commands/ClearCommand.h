#pragma once

#include "pitchnote/commands/ICommand.h"
#include "pitchnote/commands/ItemStack.h"

#include <QList>

namespace pitchnote::frames {
class FrameBase;
}

namespace pitchnote::commands {

// Clearing the free drawing: every stroke out in one step, back in its order on undo.
class ClearCommand : public ICommand
{
public:
    explicit ClearCommand(ItemStack *layer);

    void invoke() override;
    void undo() override;
    void redo() override;

private:
    void takeAllOut();

    ItemStack *_layer;
    QList<frames::FrameBase *> _frames;
};

} // namespace pitchnote::commands
