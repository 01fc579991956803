#pragma once

#include "pitchnote/commands/ICommand.h"
#include "pitchnote/graphics/AnchorPoints.h"

#include <QPointF>

namespace pitchnote::frames {
class FigureFrameBase;
}

namespace pitchnote::commands {

// A reshaped shape: its position and handles when the anchor gesture began and now.
class AnchorMoveCommand : public ICommand
{
public:
    explicit AnchorMoveCommand(frames::FigureFrameBase *frame);

    void invoke() override;
    void undo() override;
    void redo() override;

private:
    void apply(const QPointF &point, const graphics::AnchorList &points);

    frames::FigureFrameBase *_frame;
    QPointF _previousPoint;
    graphics::AnchorList _previousPoints;
    QPointF _point;
    graphics::AnchorList _points;
};

} // namespace pitchnote::commands
