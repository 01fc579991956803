/*
 * Shapes a curve from its start, end and a bend handle. The item's position is the start, and the
 * figure holds the end as a signed width and height. Dragged handles and stored anchor lists both
 * write to the figure; after a redraw, graphicsUpdate reads it back to place the stroke and the
 * handles. Property calls go through one shared table.
 */
#include "pitchnote/frames/CurveFrame.h"

#include "pitchnote/boards/BoardNames.h"
#include "pitchnote/figures/CurveFigure.h"
#include "pitchnote/frames/LineProperties.h"

namespace pitchnote::frames {

namespace {

using figures::CurveFigure;
using Properties = PropertyTable<CurveFigure>;

const Properties &curveTable()
{
    static const Properties table(lineProperties<CurveFigure>());
    return table;
}

} // namespace

CurveFrame::CurveFrame(QGraphicsItem *anchorLayer, QGraphicsItem *parent)
    : FigureFrameBase(new CurveFigure, ANCHORS, CREATION_ANCHOR, anchorLayer, parent)
    , _curve(static_cast<CurveFigure *>(figure()))
{
}

QString CurveFrame::frameType() const
{
    return boards::BoardNames::CURVE_ACTION;
}

QString CurveFrame::layer() const
{
    return boards::BoardNames::LINE_LAYER;
}

QVariant CurveFrame::getProperty(const QString &key) const
{
    return curveTable().get(*_curve, key);
}

void CurveFrame::setProperty(const QString &key, const QVariant &value)
{
    setTableProperty(curveTable(), *_curve, key, value);
}

std::vector<QVariant> CurveFrame::propertyValues() const
{
    return curveTable().values(*_curve, *kind());
}

void CurveFrame::applyPropertyValues(const std::vector<QVariant> &values)
{
    curveTable().setValues(*kind(), values, *_curve);
}

void CurveFrame::setAnchorPoints(const graphics::AnchorList &points)
{
    // A list that is too short leaves the curve as it was. The first point is not read, since the
    // start is the item's own position.
    if (points.size() < requiredPoints())
        return;
    _curve->setControl(points[1].x(), points[1].y());
    _curve->setWidth(points[2].x());
    _curve->setHeight(points[2].y());
}

void CurveFrame::anchorMove(int index, double x, double y)
{
    switch (index) {
    case 0: {
        // The start moves with the item, so the size gives back the same amount and the end stays
        // put: an item at x 100 with width 50, dragged by 10, stands at 110 with width 40, and its
        // end is still at 150.
        const QPointF at = pos();
        setPoint(at.x() + x, at.y() + y);
        _curve->setWidth(_curve->width() - x);
        _curve->setHeight(_curve->height() - y);
        // A handle placed by hand stays where it is on the board.
        if (_curve->controled())
            _curve->setControl(_curve->controlX() - x, _curve->controlY() - y);
        break;
    }
    case 1:
        _curve->setControl(x, y);
        break;
    case 2:
        _curve->setWidth(x);
        _curve->setHeight(y);
        break;
    default:
        break;
    }
}

void CurveFrame::graphicsUpdate()
{
    const QPointF end(_curve->width(), _curve->height());
    QPainterPath outline(QPointF(0, 0));
    // The path bends by controlPoint(), while the handle below stands at controlX and controlY.
    outline.quadTo(_curve->controlPoint(), end);
    setHitOutline(outline, false);
    graphics::AnchorPoints *anchors = anchorPoints();
    anchors->setPoint(0, 0, 0);
    anchors->setPoint(1, _curve->controlX(), _curve->controlY());
    anchors->setPoint(2, end.x(), end.y());
}

} // namespace pitchnote::frames
