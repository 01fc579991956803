/*
 * Gives the box frame base a new RectFigure to show, the name of its frame type and the bare box
 * as its outline.
 */
#include "pitchnote/frames/RectFrame.h"

#include "pitchnote/boards/BoardNames.h"
#include "pitchnote/figures/RectFigure.h"

namespace pitchnote::frames {

RectFrame::RectFrame(QGraphicsItem *anchorLayer, QGraphicsItem *parent)
    : BoxFrameBase(new figures::RectFigure, anchorLayer, parent)
{
}

QString RectFrame::frameType() const
{
    return boards::BoardNames::RECT_ACTION;
}

QPainterPath RectFrame::outline(const QRectF &box) const
{
    QPainterPath path;
    path.addRect(box);
    return path;
}

} // namespace pitchnote::frames
