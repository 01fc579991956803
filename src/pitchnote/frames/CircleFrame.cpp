/*
 * Supplies the circle figure, its type name and an elliptical outline to the box frame, which does
 * the handle work and turns the outline into the hit area.
 */
#include "pitchnote/frames/CircleFrame.h"

#include "pitchnote/boards/BoardNames.h"
#include "pitchnote/figures/CircleFigure.h"

namespace pitchnote::frames {

CircleFrame::CircleFrame(QGraphicsItem *anchorLayer, QGraphicsItem *parent)
    : BoxFrameBase(new figures::CircleFigure, anchorLayer, parent)
{
}

QString CircleFrame::frameType() const
{
    return boards::BoardNames::CIRCLE_ACTION;
}

QPainterPath CircleFrame::outline(const QRectF &box) const
{
    QPainterPath path;
    path.addEllipse(box);
    return path;
}

} // namespace pitchnote::frames
