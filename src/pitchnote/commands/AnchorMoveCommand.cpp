#include "pitchnote/commands/AnchorMoveCommand.h"

#include "pitchnote/events/FrameEvent.h"

#include "pitchnote/figures/FigureBase.h"
#include "pitchnote/frames/FigureFrameBase.h"

namespace pitchnote::commands {

AnchorMoveCommand::AnchorMoveCommand(frames::FigureFrameBase *frame)
    : _frame(frame)
{
}

void AnchorMoveCommand::invoke()
{
    const graphics::AnchorPoints *anchors = _frame->anchorPoints();
    _previousPoint = anchors->previousPoint();
    _previousPoints = anchors->previousPoints();
    _point = anchors->point();
    _points = anchors->points();
}

void AnchorMoveCommand::undo()
{
    apply(_previousPoint, _previousPoints);
}

void AnchorMoveCommand::redo()
{
    apply(_point, _points);
}

void AnchorMoveCommand::apply(const QPointF &point, const graphics::AnchorList &points)
{
    const bool bendsChange = _frame->anchorPoints()->points().size() != points.size();
    _frame->setPoint(point.x(), point.y());
    _frame->setAnchorPoints(points);
    // Handles and the touch outline follow at once, so the next gesture starts from them.
    _frame->figure()->redrawNow();
    // A new number of handles is a new bend count: the panels show it again.
    if (bendsChange) {
        events::FrameEvent changed(events::FrameEvent::SET_PROPERTIES, true);
        _frame->dispatchEvent(changed);
    }
}

} // namespace pitchnote::commands
