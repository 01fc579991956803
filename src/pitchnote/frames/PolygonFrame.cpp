/*
 * Maps the four corners of a polygon figure to four drag anchors. Corner 0 is the item's position
 * and the others are offsets from it: corner 2 is the figure's width and height, corners 1 and 3
 * are its control points 0 and 1. Drags change the figure, and graphicsUpdate places the anchors
 * and the hit outline from it.
 */
#include "pitchnote/frames/PolygonFrame.h"

#include "pitchnote/boards/BoardNames.h"
#include "pitchnote/figures/PolygonFigure.h"

namespace pitchnote::frames {

PolygonFrame::PolygonFrame(QGraphicsItem *anchorLayer, QGraphicsItem *parent)
    : FigureFrameBase(new figures::PolygonFigure, ANCHORS, CREATION_ANCHOR, anchorLayer, parent)
    , _polygon(static_cast<figures::PolygonFigure *>(figure()))
{
}

QString PolygonFrame::frameType() const
{
    return boards::BoardNames::POLYGON_ACTION;
}

QString PolygonFrame::layer() const
{
    return boards::BoardNames::FILL_LAYER;
}

void PolygonFrame::setAnchorPoints(const graphics::AnchorList &points)
{
    if (points.size() < requiredPoints())
        return;
    _polygon->setWidth(points[2].x());
    _polygon->setHeight(points[2].y());
    _polygon->setControlPoint(0, points[1].x(), points[1].y());
    // With three points the last corner goes below the middle: a far corner at (80, 60) puts it at
    // (40, 60).
    const QPointF last = points.size() > 3 ? points[3] : QPointF(points[2].x() / 2, points[2].y());
    _polygon->setControlPoint(1, last.x(), last.y());
}

void PolygonFrame::anchorMove(int index, double x, double y)
{
    switch (index) {
    case 0: {
        const QPointF at = pos();
        setPoint(at.x() + x, at.y() + y);
        // The position moves by (x, y), so the far corner's offset shrinks by the same amount to
        // keep its place.
        _polygon->setWidth(_polygon->width() - x);
        _polygon->setHeight(_polygon->height() - y);
        // The other three corners stay where they are on the board.
        if (_polygon->controled()) {
            for (int corner = 0; corner < 2; ++corner) {
                const QPointF point = _polygon->getControlPoint(corner);
                _polygon->setControlPoint(corner, point.x() - x, point.y() - y);
            }
        }
        break;
    }
    case 1:
        _polygon->setControlPoint(0, x, y);
        break;
    case 2:
        _polygon->setWidth(x);
        _polygon->setHeight(y);
        break;
    case 3:
        _polygon->setControlPoint(1, x, y);
        break;
    default:
        break;
    }
}

void PolygonFrame::graphicsUpdate()
{
    // The indexing below needs corners() to give at least four points, in the order of the
    // anchors.
    const QPolygonF corners = _polygon->corners();
    QPainterPath outline;
    outline.addPolygon(corners);
    outline.closeSubpath();
    setHitOutline(outline, true);
    graphics::AnchorPoints *anchors = anchorPoints();
    anchors->setPoint(0, 0, 0);
    anchors->setPoint(1, corners[1].x(), corners[1].y());
    anchors->setPoint(2, corners[2].x(), corners[2].y());
    anchors->setPoint(3, corners[3].x(), corners[3].y());
}

} // namespace pitchnote::frames
