#pragma once

#include "pitchnote/commands/ICommand.h"

#include <QPointF>

namespace pitchnote::frames {
class IFrame;
}

namespace pitchnote::commands {

// A drag: the position where it began and where it ended.
class MoveCommand : public ICommand
{
public:
    explicit MoveCommand(frames::IFrame *frame);

    void invoke() override;
    void undo() override;
    void redo() override;

private:
    frames::IFrame *_frame;
    QPointF _from;
    QPointF _to;
};

} // namespace pitchnote::commands
