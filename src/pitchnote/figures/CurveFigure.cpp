#include "pitchnote/figures/CurveFigure.h"

#include <cmath>

namespace pitchnote::figures {

CurveFigure::CurveFigure(QGraphicsItem *parent)
    : LineBase(parent)
{
}

void CurveFigure::setControl(double x, double y)
{
    const QPointF handle = finitePoint(x, y);
    _controlX = handle.x();
    _controlY = handle.y();
    _controled = true;
    requestRedraw();
}

void CurveFigure::render()
{
    const QPointF end = endPoint();
    const QPointF middle = end / 2;
    if (!_controled) {
        _controlX = middle.x();
        _controlY = middle.y();
    }
    // The control point that makes the curve pass through the handle at its parameter midpoint.
    _controlPoint = 2 * QPointF(_controlX, _controlY) - middle;

    beginStroke();
    if (lineStyle() == SOLID) {
        graphics().moveTo(QPointF(0, 0));
        graphics().curveTo(_controlPoint, end);
    } else if (lineStyle() == DOTTED || lineStyle() == JAGGED) {
        _bezier.setStartPoint(0, 0);
        _bezier.setEndPoint(end.x(), end.y());
        _bezier.setControlPoint(_controlPoint.x(), _controlPoint.y());
        const std::vector<QPointF> points = _bezier.getCurvePoints();
        if (lineStyle() == DOTTED)
            drawDotted(points);
        else
            drawJagged(points);
    }

    // Each head follows the curve's tangent at its end, not the chord.
    const double startAngle = std::atan2(_controlPoint.y(), _controlPoint.x());
    const double endAngle = std::atan2(_controlPoint.y() - end.y(), _controlPoint.x() - end.x());
    drawArrow(startAngle, endAngle);
}

} // namespace pitchnote::figures
