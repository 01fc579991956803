/*
 * Gives box-shaped figures four corner handles, numbered top left, top right, bottom left, bottom
 * right for a positive size. A dragged handle changes size and position through anchorMove(), and
 * graphicsUpdate() then derives the handles and the hit area from the figure again.
 */
#include "pitchnote/frames/BoxFrameBase.h"

#include "pitchnote/boards/BoardNames.h"
#include "pitchnote/figures/FigureBase.h"

namespace pitchnote::frames {

BoxFrameBase::BoxFrameBase(figures::FigureBase *figure, QGraphicsItem *anchorLayer,
                           QGraphicsItem *parent)
    : FigureFrameBase(figure, ANCHORS, CREATION_ANCHOR, anchorLayer, parent)
{
}

QString BoxFrameBase::layer() const
{
    return boards::BoardNames::FILL_LAYER;
}

void BoxFrameBase::setAnchorPoints(const graphics::AnchorList &points)
{
    if (points.size() < ANCHORS)
        return;
    figure()->setWidth(points[3].x());
    figure()->setHeight(points[3].y());
}

void BoxFrameBase::anchorMove(int index, double x, double y)
{
    figures::FigureBase *box = figure();
    // The old position is copied before setPoint() changes it. With a 40 by 30 box at (10, 10),
    // dragging handle 1 to (50, 5) gives position (10, 15) and size 50 by 25, so the bottom stays
    // at 40.
    const QPointF at = pos();
    switch (index) {
    case 0:
        setPoint(at.x() + x, at.y() + y);
        box->setWidth(box->width() - x);
        box->setHeight(box->height() - y);
        break;
    case 1:
        box->setWidth(x);
        setPoint(at.x(), at.y() + y);
        box->setHeight(box->height() - y);
        break;
    case 2:
        setPoint(at.x() + x, at.y());
        box->setWidth(box->width() - x);
        box->setHeight(y);
        break;
    case 3:
        box->setWidth(x);
        box->setHeight(y);
        break;
    default:
        break;
    }
}

void BoxFrameBase::graphicsUpdate()
{
    const double w = figure()->width();
    const double h = figure()->height();
    // Width and height turn negative when a corner is dragged past its opposite, so only the
    // outline is normalized.
    setHitOutline(outline(QRectF(0, 0, w, h).normalized()), true);
    graphics::AnchorPoints *anchors = anchorPoints();
    anchors->setPoint(0, 0, 0);
    anchors->setPoint(1, w, 0);
    anchors->setPoint(2, 0, h);
    anchors->setPoint(3, w, h);
}

} // namespace pitchnote::frames
