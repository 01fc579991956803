#pragma once

#include "pitchnote/commands/ICommand.h"

#include <QList>

namespace pitchnote::boards {
class FrameLayer;
}
namespace pitchnote::frames {
class FrameBase;
}

namespace pitchnote::commands {

// Clearing the free drawing: every stroke out in one step, back in its order on undo.
class ClearCommand : public ICommand
{
public:
    explicit ClearCommand(boards::FrameLayer *layer);

    void invoke() override;
    void undo() override;
    void redo() override;

private:
    void takeAllOut();

    boards::FrameLayer *_layer;
    QList<frames::FrameBase *> _frames;
};

} // namespace pitchnote::commands
